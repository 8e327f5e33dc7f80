#include "hotkey/SelectionCapture.h"

#include "hotkey/HotkeySettings.h"
#include "hotkey/MainWindowAccess.h"
#include "hotkey/VirtualKey.h"
#include "platform/InputPlatform.h"
#include "text/Blanks.h"

namespace {

constexpr int kCopyWaitMs = 500;

}  // namespace

CaptureServices CaptureServices::Default() {
    return {CreateSystemClipboard(), CreateKeySynthesizer(), &PauseHoldingUserInput,
            &ShowLastErrorBox};
}

SelectionCapture::SelectionCapture(MainWindowAccess& main, CaptureServices services,
                                   QString settingsPath)
    : m_main(main), m_services(std::move(services)), m_settingsPath(std::move(settingsPath)) {}

void SelectionCapture::CaptureSelection() {
    SaveClipboardContents();
    EmptyClipboard();
    ReleaseHotkeyKeys();

    // Only a clipboard that changed hands after the copy holds the selection: a program with
    // nothing selected copies nothing, and what a clipboard keeper put back is not the selection.
    const std::uint64_t beforeCopy = m_services.clipboard->ChangeCount();
    KeySynthesizer& keys = *m_services.keys;
    keys.Press(vk::kControl);
    keys.Press(vk::kC);
    keys.Release(vk::kC);
    keys.Release(vk::kControl);
    m_services.pause(kCopyWaitMs);

    QString captured;
    if (m_services.clipboard->ChangeCount() != beforeCopy) captured = m_services.clipboard->Text();

    EmptyClipboard();
    RestoreClipboardContents();
    m_main.ShowCapturedText(MapIntoBox(TrimBlanks(captured)));
}

void SelectionCapture::SaveClipboardContents() {
    m_savedClipboard.Discard();
    QList<ClipboardFormat> formats;
    if (const auto error = m_services.clipboard->Snapshot(formats)) {
        m_services.showLastError(*error);
        return;
    }
    if (formats.isEmpty()) return;
    m_savedClipboard.Begin();
    for (const ClipboardFormat& format : formats) m_savedClipboard.Append(format);
}

void SelectionCapture::RestoreClipboardContents() {
    const QList<ClipboardFormat> records = m_savedClipboard.Records();
    m_savedClipboard.Discard();
    if (records.isEmpty()) return;
    if (const auto error = m_services.clipboard->Restore(records)) {
        m_services.showLastError(*error);
    }
}

void SelectionCapture::EmptyClipboard() {
    if (const auto error = m_services.clipboard->Clear()) m_services.showLastError(*error);
}

void SelectionCapture::ReleaseHotkeyKeys() {
    const HotkeySettings settings = HotkeySettings::Read(m_settingsPath);
    KeySynthesizer& keys = *m_services.keys;
    if (settings.ctrl) keys.Release(vk::kControl);
    if (settings.shift) keys.Release(vk::kShift);
    if (settings.alt) keys.Release(vk::kAlt);
    // The Windows key is left down: releasing it alone would open the desktop's menu. Without a
    // stored key nothing of the default Q is released.
    const int key = settings.key.value_or(0);
    if (key != 0) keys.Release(static_cast<std::uint32_t>(key));
}
