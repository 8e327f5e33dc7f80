#include "hotkey/SelectionCapture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <optional>

#include "hotkey/MainWindowAccess.h"
#include "hotkey/VirtualKey.h"
#include "platform/CopyKeyHazards.h"
#include "platform/InputPlatform.h"
#include "text/Blanks.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kSelectionWait = 300ms;
constexpr int kKeysUpWaitMs = 1000;
constexpr int kKeysUpPollMs = 5;
constexpr auto kSaveBudget = 1000ms;
constexpr auto kCopyWait = 500ms;
constexpr auto kCopiedTextWait = 300ms;
// A copy that comes after the wait is still undone for this long.
constexpr auto kLateCopyWatch = 2000ms;

const QString kNothingSelected = QStringLiteral("Nothing selected");

QString NothingSelectedBecause(const QString& reason) {
    return QStringLiteral("Nothing selected (%1)").arg(reason);
}

QString WhyNotInto(CopyKeyHazard hazard) {
    switch (hazard) {
        case CopyKeyHazard::None:
            break;
        case CopyKeyHazard::Terminal:
            return NothingSelectedBecause(QStringLiteral("VELTA sends no Ctrl+C to a terminal"));
        case CopyKeyHazard::NotCopy:
            return NothingSelectedBecause(QStringLiteral("Ctrl+C is not Copy in this program"));
        case CopyKeyHazard::Unknowable:
            return NothingSelectedBecause(
                QStringLiteral("VELTA cannot tell what this program does with Ctrl+C"));
    }
    return {};
}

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

    const std::optional<QString> own = OwnSelection();
    const Captured captured = own ? Captured{*own, {}} : ForeignSelection();
    const QString text = MapIntoBox(TrimBlanks(captured.text));
    m_main.NoteCapture(captured.secret);
    if (text.isEmpty()) {
        QString why = captured.why.isEmpty() ? kNothingSelected : captured.why;
        m_main.ShowNothingCaptured(why);
        return why;
    }
    m_main.ShowCapturedText(text);
    return {};
}

SelectionCapture::Captured SelectionCapture::ForeignSelection() {
    const SelectionSource::Selection published = m_services.selection->Read(kSelectionWait);
    switch (published.outcome) {
        case SelectionSource::Outcome::Text:
            if (!TrimBlanks(published.text).isEmpty()) return {published.text, {}};
            return CopyFromProgramInFront();
        case SelectionSource::Outcome::Nothing:
            return CopyFromProgramInFront();
        case SelectionSource::Outcome::Refused:
            break;
    }
    // A selection is there but does not come: a copy would not fetch it either.
    return {{},
            published.problem.isEmpty() ? QStringLiteral("The selected text did not come in time")
                                        : published.problem};
}

SelectionCapture::Captured SelectionCapture::CopyFromProgramInFront() {
    if (!m_copyPathAllowed || !m_services.keys->UnsupportedReason().isEmpty()) {
        return {{}, kNothingSelected};
    }
    const FocusedProgram program = m_services.focused->Program();
    if (const CopyKeyHazard hazard = CopyKeyHazardOf(program); hazard != CopyKeyHazard::None) {
        return {{}, WhyNotInto(hazard)};
    }

    SystemClipboard& clipboard = *m_services.clipboard;
    const ClipboardSnapshot saved = clipboard.Save(kSaveBudget);
    if (saved.secret) {
        return {{}, NothingSelectedBecause(QStringLiteral("the clipboard holds a password")), true};
    }
    // What could not be saved whole could not be put back as it was: it is not risked.
    if (!saved.IsComplete()) {
        return {{}, NothingSelectedBecause(QStringLiteral("the clipboard could not be saved"))};
    }
    // Looked at last, right before the keystroke: a key pressed again while the clipboard was
    // being saved would combine with it.
    switch (WaitUntilKeysUp()) {
        case KeysUp::Up:
            break;
        case KeysUp::StillHeld:
            return {{}, QStringLiteral("Nothing copied: keys were still held down after a second")};
        case KeysUp::Unknown:
            return {{}, kNothingSelected};
    }
    // A program holding Ctrl+C would take our keystroke, and with it the keyboard.
    if (m_services.keys->IsTakenElsewhere(vk::kModControl, vk::kC)) {
        return {{}, NothingSelectedBecause(QStringLiteral("another program has taken Ctrl+C"))};
    }
    // The keys go wherever the focus is now: to the program looked at, or to none.
    if (m_services.focused->Program().window != program.window) return {{}, kNothingSelected};

    const std::uint64_t beforeCopy = clipboard.ChangeCount();
    KeySynthesizer& keys = *m_services.keys;
    keys.Press(vk::kControl);
    keys.Press(vk::kC);
    keys.Release(vk::kC);
    keys.Release(vk::kControl);
    // A program with nothing selected copies nothing, and the clipboard is still the user's;
    // a copy that comes later is undone.
    if (!clipboard.WaitForChange(beforeCopy, kCopyWait)) {
        clipboard.UndoLateCopy(saved, program.window, kLateCopyWatch);
        return {{}, kNothingSelected};
    }

    const std::optional<QString> copied = clipboard.Text(kCopiedTextWait);
    if (const auto error = clipboard.Restore(saved)) m_services.showLastError(*error);
    return {copied.value_or(QString()), {}};
}

SelectionCapture::KeysUp SelectionCapture::WaitUntilKeysUp() {
    // The hotkey's own keys included: nothing synthesized may combine with a key still held.
    // The time waited is counted in pauses as well, for a pause that returns early.
    QElapsedTimer clock;
    clock.start();
    for (int paused = 0;; paused += kKeysUpPollMs) {
        const std::optional<bool> down = m_services.keyboard->AnyKeyDown();
        if (!down) return KeysUp::Unknown;
        if (!*down) return KeysUp::Up;
        if (std::max<qint64>(paused, clock.elapsed()) >= kKeysUpWaitMs) return KeysUp::StillHeld;
        m_services.pause(kKeysUpPollMs);
    }
}
