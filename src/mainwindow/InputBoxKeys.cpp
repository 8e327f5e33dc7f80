/*
 * Connects the input box's key hooks to the word list and the timers. A key press reaches KeyDown
 * before the box handles it, then its text goes through RemapTypedCharacter, and the release comes
 * to KeyUp. List keys act at once through the session, while typing and letter buttons start the
 * position timer and a paste arms the resolve timer.
 */
#include "mainwindow/InputBoxKeys.h"

#include <QKeyEvent>
#include <algorithm>
#include <utility>

#include "lookup/LookupSession.h"
#include "mainwindow/InputBox.h"
#include "mainwindow/KeyboardRemap.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/OneShotTimer.h"
#include "platform/KeyboardLayout.h"
#include "text/Blanks.h"
#include "widgets/UserMessages.h"

InputBoxKeys::InputBoxKeys(InputBox& box, LookupSession& session, OneShotTimer& positionTimer,
                           OneShotTimer& resolveTimer, Window window)
    : m_box(box),
      m_session(session),
      m_positionTimer(positionTimer),
      m_resolveTimer(resolveTimer),
      m_window(std::move(window)),
      m_keyboard(CreateKeyboardLayout()) {
    // The box keeps these functions, which hold this object, so it has to live as long as the box
    // can receive keys.
    m_box.keyDown = [this](QKeyEvent* event) { RunGuarded([this, event] { KeyDown(event); }); };
    m_box.typedCharacter = [this](const QString& typed) { return RemapTypedCharacter(typed); };
    m_box.keyUp = [this](QKeyEvent* event) { RunGuarded([this, event] { KeyUp(event); }); };
}

// Defined here, where KeyboardLayout is a complete type, as its unique_ptr needs.
InputBoxKeys::~InputBoxKeys() = default;

void InputBoxKeys::KeyDown(QKeyEvent* event) {
    m_box.setFocus();
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Plain Enter is the menu's; this is Enter with Shift, Ctrl or Alt.
            m_window.translateTyped();
            m_box.selectAll();
            break;
        case Qt::Key_Space:
            break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            try {
                m_session.List().MoveBy(event->key() == Qt::Key_PageUp ? -15 : 15);
                m_window.currentHeadwordIntoBox();
            } catch (const std::exception&) {
                // Paging never reports.
            }
            break;
        case Qt::Key_Up:
            m_session.List().Prior();
            m_window.currentHeadwordIntoBox();
            break;
        case Qt::Key_Down:
            if (!m_session.List().Eof()) m_session.List().Next();
            m_window.currentHeadwordIntoBox();
            break;
        default:
            // The box has not yet taken the character at this point, so positioning the list has
            // to wait for the timer.
            m_positionTimer.Arm();
            break;
    }
}

QString InputBoxKeys::RemapTypedCharacter(const QString& typed) {
    if (!KeyboardRemap::MayRemap(typed)) return typed;
    return KeyboardRemap::Remap(typed, m_keyboard->ActiveLayoutName(),
                                m_session.CurrentLanguages().source);
}

void InputBoxKeys::KeyUp(QKeyEvent* event) {
    if (event->key() == Qt::Key_V && event->modifiers().testFlag(Qt::ControlModifier)) {
        m_box.setText(TrimBlanks(m_box.text()));
        m_resolveTimer.Arm();
    }
}

void InputBoxKeys::InsertLetter(int tag) {
    // Two or more selected characters empty the whole text, so the start is limited to the new
    // length. With "as" selected in "casa" the start is 1, the text is empty, the letter goes in
    // at 0 and the cursor ends at min(2, 1) = 1.
    QString text = m_box.selectedText().size() > 1 ? QString() : m_box.text();
    const int start = m_box.hasSelectedText() ? m_box.selectionStart() : m_box.cursorPosition();
    text.insert(std::min<qsizetype>(start, text.size()), MainWindowControls::LetterOfTag(tag));
    m_box.setText(text);
    m_box.setCursorPosition(std::min<int>(start + 1, static_cast<int>(m_box.text().size())));
    m_positionTimer.Restart();
}
