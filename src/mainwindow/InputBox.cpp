#include "mainwindow/InputBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

#include "mainwindow/ProgramFont.h"
#include "text/Blanks.h"

namespace {

// The line edit passes every change (typing, paste, drop, setText) through its
// validator, which may rewrite the text: the one place all of them meet.
class IntoBoxValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = MapIntoBox(std::move(input));
        return Acceptable;
    }
};

}  // namespace

InputBox::InputBox(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("inputBox"));
    setValidator(new IntoBoxValidator(this));
    setFont(ProgramFont::OfPixelSize(13));
}

void InputBox::keyPressEvent(QKeyEvent* event) {
    if (keyDown) keyDown(event);
    const QString text = event->text();
    const QString typed = typedCharacter && !text.isEmpty() ? typedCharacter(text) : text;
    if (typed == text) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent remapped(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), typed,
                       event->isAutoRepeat(), event->count());
    QLineEdit::keyPressEvent(&remapped);
    event->setAccepted(remapped.isAccepted());
}

void InputBox::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if (keyUp) keyUp(event);
}

void InputBox::focusInEvent(QFocusEvent* event) {
    // The box keeps its selection as it is when the focus comes to it, also by Tab.
    QFocusEvent plain(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);
}
