#include "mainwindow/TranslationPane.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <exception>
#include <utility>

#include "mainwindow/PaneCopyMenu.h"
#include "mainwindow/PaneSettings.h"
#include "mainwindow/RtfTextDocument.h"
#include "platform/WindowStacking.h"
#include "resources/VeltaResources.h"
#include "settings/IniFile.h"

TranslationPane::TranslationPane(const QString& settingsPath, QWidget* parent)
    : QWidget(parent, Qt::Window), m_settingsPath(settingsPath) {
    InitVeltaResources();
    setObjectName(QStringLiteral("translationPane"));
    setWindowTitle(QStringLiteral("VELTA (Traducere / Translation)"));
    // Every translation shows the pane; none of them may take the focus from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAccessibleName(QStringLiteral("Translation"));
    setAccessibleDescription(QStringLiteral("The translation of the word chosen in VELTA."));

    QPalette framePalette = palette();
    framePalette.setColor(QPalette::Window, palette().color(QPalette::Disabled, QPalette::Text));
    setPalette(framePalette);

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("translationText"));
    m_text->setReadOnly(true);
    m_text->setAccessibleName(QStringLiteral("Translation"));
    m_text->setAccessibleDescription(
        QStringLiteral("The word's translations by dictionary and part of speech, then the "
                       "phrases that contain it. Read only."));
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Keys and the menu copy into the clipboard only when asked; nothing else touches it.
    PaneCopyMenu::Attach(*m_text);
    SetBackground(DefaultBackground());

    m_understood = new QLabel(this);
    m_understood->setObjectName(QStringLiteral("understoodLine"));
    m_understood->setTextFormat(Qt::PlainText);
    m_understood->setWordWrap(true);
    m_understood->setContentsMargins(4, 2, 4, 2);
    m_understood->setAccessibleName(QStringLiteral("How the word was understood"));
    m_understood->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_understood);
    layout->addWidget(m_text);

    ReadGeometry();
}

void TranslationPane::ReadGeometry() {
    const PaneSettings stored =
        PaneSettings::Read(IniFile(m_settingsPath), QSize(kDefaultWidth, kDefaultHeight),
                           QPoint(kDefaultX, kDefaultY));
    resize(stored.size);
    move(stored.position);
    m_awaitsPlace = !stored.placeStored;
}

bool TranslationPane::PlaceAt(const QRect& frame, const QMargins& margins) {
    if (m_docked) return false;
    move(frame.topLeft());
    resize(frame.size().shrunkBy(margins));
    m_awaitsPlace = false;
    return std::exchange(m_showWhenPlaced, false);
}

void TranslationPane::SetUnderstood(const QString& line) {
    m_understood->setText(line);
    m_understood->setVisible(!line.isEmpty());
}

QString TranslationPane::Understood() const { return m_understood->text(); }

void TranslationPane::LoadDocument(const QByteArray& rtf) {
    m_document = rtf;
    // Filled apart from the view: a document the view shows is laid out again at
    // every insertion, which for a long one takes minutes. The view then lays it
    // out once, the visible part first.
    QTextDocument* shown = m_text->document();
    // The view's first document is its own, and it deletes that one itself.
    const bool ours = shown->parent() == m_text;
    auto* filled = new QTextDocument(m_text);
    filled->setDefaultFont(shown->defaultFont());
    filled->setDocumentMargin(shown->documentMargin());
    // Read only: nothing to undo.
    filled->setUndoRedoEnabled(false);
    RtfTextDocument::Load(*filled, rtf, m_text->logicalDpiX());
    m_text->setDocument(filled);
    if (ours) delete shown;
    m_text->moveCursor(QTextCursor::Start);
    m_text->verticalScrollBar()->setValue(0);
}

void TranslationPane::ShowWithoutActivating() {
    if (m_docked) {
        show();
        return;
    }
    if (m_awaitsPlace) {
        m_showWhenPlaced = true;
        return;
    }
    if (!isVisible()) {
        show();
        // A window manager stacks a window it maps without activating it below the active
        // one, whatever was asked before: the pane asks again once it is on the screen.
        m_raiseWhenExposed = true;
        windowHandle()->installEventFilter(this);
    }
    // A fresh translation must be seen: bring the pane above the main window
    // without taking the keyboard focus from it.
    raise();
}

void TranslationPane::SetBackground(const QColor& color) {
    QPalette colours = m_text->palette();
    colours.setColor(QPalette::Base, color);
    m_text->setPalette(colours);
}

void TranslationPane::SetStayOnTop(bool on) {
    m_stayOnTop = on;
    if (isVisible() && !m_docked) CreateWindowStacking()->SetAbove(*this, on);
}

void TranslationPane::CloseWithoutSaving() { hide(); }

void TranslationPane::showEvent(QShowEvent* event) {
    // The window manager forgets the band of a window that was hidden; give it back once
    // this show has mapped the window.
    if (!event->spontaneous()) {
        QMetaObject::invokeMethod(this, &TranslationPane::ApplyBand, Qt::QueuedConnection);
    }
    QWidget::showEvent(event);
}

void TranslationPane::ApplyBand() {
    if (!isVisible() || m_docked) return;
    try {
        CreateWindowStacking()->SetAbove(*this, m_stayOnTop);
    } catch (const std::exception&) {
        // A window system without the band: the pane simply stays in the normal one.
    }
}

void TranslationPane::Dock() {
    m_docked = true;
    m_awaitsPlace = false;
    m_showWhenPlaced = false;
    setWindowFlags(Qt::Widget);
    setMinimumWidth(kDefaultWidth);
}

void TranslationPane::closeEvent(QCloseEvent* event) {
    if (!m_docked) WriteGeometry();
    m_awaitsPlace = false;  // the place is stored now
    event->accept();
}

void TranslationPane::WriteGeometryTo(IniFile& ini) const {
    PaneSettings{size(), pos(), true}.Write(ini);
}

void TranslationPane::WriteGeometry() {
    try {
        IniFile ini(m_settingsPath);
        WriteGeometryTo(ini);
    } catch (const std::exception&) {
        // A settings file that cannot be written costs only the remembered geometry.
    }
}

bool TranslationPane::eventFilter(QObject* watched, QEvent* event) {
    if (m_raiseWhenExposed && watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        m_raiseWhenExposed = false;
        windowHandle()->removeEventFilter(this);
        raise();
    }
    return QWidget::eventFilter(watched, event);
}
