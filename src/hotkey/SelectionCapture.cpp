#include "hotkey/SelectionCapture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <optional>

#include "hotkey/MainWindowAccess.h"
#include "hotkey/VirtualKey.h"
#include "platform/InputPlatform.h"
#include "platform/TerminalPrograms.h"
#include "text/Blanks.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kSelectionWait = 300ms;
constexpr int kKeysUpWaitMs = 300;
constexpr int kKeysUpPollMs = 5;
constexpr auto kSaveBudget = 1000ms;
constexpr auto kCopyWait = 500ms;
constexpr auto kCopiedTextWait = 300ms;

// The selected text of this program's focused control; nullopt when another program has the
// focus.
std::optional<QString> OwnSelection() {
    if (QApplication::activeWindow() == nullptr) return std::nullopt;
    QWidget* focus = QApplication::focusWidget();
    QString text;
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        text = line->selectedText();
    } else if (auto* rich = qobject_cast<QTextEdit*>(focus)) {
        text = rich->textCursor().selectedText();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        text = plain->textCursor().selectedText();
    }
    // A text cursor separates paragraphs with U+2029.
    return text.replace(QChar::ParagraphSeparator, u' ');
}

}  // namespace

CaptureServices CaptureServices::Default() {
    return {CreateSelectionSource(), CreateSystemClipboard(), CreateKeySynthesizer(),
            CreateKeyboardState(),   CreateFocusedWindow(),   &PauseHoldingUserInput,
            &ShowLastErrorBox};
}

SelectionCapture::SelectionCapture(MainWindowAccess& main, CaptureServices services)
    : m_main(main), m_services(std::move(services)) {}

QString SelectionCapture::CaptureSelection() {
    if (m_running) return QStringLiteral("A capture is running already");
    m_running = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_running};

    QString why;
    const std::optional<QString> own = OwnSelection();
    const QString text = MapIntoBox(TrimBlanks(own ? *own : ForeignSelection(why)));
    if (text.isEmpty()) {
        if (why.isEmpty()) why = QStringLiteral("Nothing selected");
        m_main.ShowNothingCaptured(why);
        return why;
    }
    m_main.ShowCapturedText(text);
    return {};
}

QString SelectionCapture::ForeignSelection(QString& why) {
    const SelectionSource::Selection published = m_services.selection->Read(kSelectionWait);
    switch (published.outcome) {
        case SelectionSource::Outcome::Text:
            if (!TrimBlanks(published.text).isEmpty()) return published.text;
            return CopyFromProgramInFront();
        case SelectionSource::Outcome::Nothing:
            return CopyFromProgramInFront();
        case SelectionSource::Outcome::Refused:
            // A selection is there but does not come: a copy would not fetch it either.
            why = published.problem.isEmpty()
                      ? QStringLiteral("The selected text did not come in time")
                      : published.problem;
            break;
    }
    return {};
}

QString SelectionCapture::CopyFromProgramInFront() {
    if (!m_services.keys->UnsupportedReason().isEmpty()) return {};
    // Ctrl+C is an interrupt in a terminal; a window that names no program is not copied from.
    const QStringList program = m_services.focused->ProgramClass();
    if (program.isEmpty() || IsTerminalProgram(program)) return {};

    SystemClipboard& clipboard = *m_services.clipboard;
    const ClipboardSnapshot saved = clipboard.Save(kSaveBudget);
    // A clipboard that could not be read at all could not be put back: it is not risked.
    if (saved.hadOwner && saved.targets.isEmpty() && !saved.missing.isEmpty()) return {};
    // Looked at last, right before the keystroke: a key pressed again while the clipboard was
    // being saved would combine with it.
    if (!WaitUntilKeysUp()) return {};

    const std::uint64_t beforeCopy = clipboard.ChangeCount();
    KeySynthesizer& keys = *m_services.keys;
    keys.Press(vk::kControl);
    keys.Press(vk::kC);
    keys.Release(vk::kC);
    keys.Release(vk::kControl);
    // A program with nothing selected copies nothing, and the clipboard is still the user's.
    if (!clipboard.WaitForChange(beforeCopy, kCopyWait)) return {};

    const std::optional<QString> copied = clipboard.Text(kCopiedTextWait);
    if (const auto error = clipboard.Restore(saved)) m_services.showLastError(*error);
    return copied.value_or(QString());
}

bool SelectionCapture::WaitUntilKeysUp() {
    // The hotkey's own keys included: nothing synthesized may combine with a key still held.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const std::optional<bool> down = m_services.keyboard->AnyKeyDown();
        if (!down) return false;
        if (!*down) return true;
        if (waited.elapsed() >= kKeysUpWaitMs) return false;
        m_services.pause(kKeysUpPollMs);
    }
}
