#include "hotkey/SelectionCapture.h"

#include <QLineEdit>

#include "hotkey/MainWindowAccess.h"
#include "hotkey/VirtualKey.h"
#include "platform/InputPlatform.h"
#include "settings/IniFile.h"
#include "text/Blanks.h"

namespace {

constexpr int kCopyWaitMs = 500;

}  // namespace

CaptureServices CaptureServices::Default() {
    return {CreateSystemClipboard(), CreateKeySynthesizer(), &PauseProcessingEvents,
            &ShowLastErrorBox};
}

SelectionCapture::SelectionCapture(MainWindowAccess& main, CaptureServices services,
                                   QString settingsPath)
    : m_main(main), m_services(std::move(services)), m_settingsPath(std::move(settingsPath)) {}

void SelectionCapture::CaptureSelection() {
    QLineEdit* box = m_main.Edit();
    box->clear();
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

    if (m_services.clipboard->ChangeCount() != beforeCopy)
        box->insert(m_services.clipboard->Text());
    box->setText(MapIntoBox(TrimBlanks(box->text())));

    EmptyClipboard();
    RestoreClipboardContents();
    m_main.BringToFront();
    m_main.ArmWordResolution();
}

void SelectionCapture::SaveClipboardContents() {
    m_SavedClipboard.Discard();
    QList<ClipboardFormat> formats;
    if (const auto error = m_services.clipboard->Snapshot(formats)) {
        m_services.showLastError(*error);
        return;
    }
    if (formats.isEmpty()) return;
    m_SavedClipboard.Begin();
    for (const ClipboardFormat& format : formats) m_SavedClipboard.Append(format);
}

void SelectionCapture::RestoreClipboardContents() {
    const QList<ClipboardFormat> records = m_SavedClipboard.Records();
    m_SavedClipboard.Discard();
    if (records.isEmpty()) return;
    if (const auto error = m_services.clipboard->Restore(records)) {
        m_services.showLastError(*error);
    }
}

void SelectionCapture::EmptyClipboard() {
    if (const auto error = m_services.clipboard->Clear()) m_services.showLastError(*error);
}

void SelectionCapture::ReleaseHotkeyKeys() {
    const IniFile ini(m_settingsPath);
    const QString section = QStringLiteral("shortcut");
    KeySynthesizer& keys = *m_services.keys;
    if (ini.ReadBool(section, QStringLiteral("ctrl"), false)) keys.Release(vk::kControl);
    if (ini.ReadBool(section, QStringLiteral("shift"), false)) keys.Release(vk::kShift);
    if (ini.ReadBool(section, QStringLiteral("alt"), false)) keys.Release(vk::kAlt);
    // The Windows key is left down: releasing it alone would open the desktop's menu.
    const int key = ini.ReadInteger(section, QStringLiteral("key"), 0);
    if (key != 0) keys.Release(static_cast<std::uint32_t>(key));
}
