#include "hotkey/HotkeyOwner.h"

#include <QCoreApplication>

#include "hotkey/HotkeyMessage.h"
#include "hotkey/LaunchMessage.h"
#include "hotkey/VirtualKey.h"
#include "platform/InputPlatform.h"
#include "platform/OwnWindowLookup.h"
#include "settings/IniFile.h"

namespace {

constexpr int kReregistrationPauseMs = 1000;
constexpr int kLaunchPauseMs = 1000;
const QString kSection = QStringLiteral("shortcut");

}  // namespace

HotkeyOwnerServices HotkeyOwnerServices::Default() {
    return {CreateHotkeyGrabber(),  CreateProgramLauncher(),
            &PauseProcessingEvents, &ShowPlainMessage,
            SettingsFilePath(),     QCoreApplication::applicationDirPath() + u'/'};
}

HotkeyOwner::HotkeyOwner(QWidget* parent) : HotkeyOwner(HotkeyOwnerServices::Default(), parent) {}

HotkeyOwner::HotkeyOwner(HotkeyOwnerServices services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(std::move(services)) {
    m_services.grabber->SetPressHandler(
        [this](std::uint32_t id, std::uint32_t combination) { hotkey(id, combination); });
    LoadAndRegister();
}

HotkeyOwner::~HotkeyOwner() {
    m_services.grabber->SetPressHandler({});
    m_services.grabber->Unregister(m_HotKeyAtom);
}

bool HotkeyOwner::event(QEvent* event) {
    if (event->type() == HotkeyMessage::Type()) {
        const auto* message = static_cast<HotkeyMessage*>(event);
        hotkey(message->wParam(), message->lParam());
        return true;
    }
    return QWidget::event(event);
}

void HotkeyOwner::LoadAndRegister() {
    m_HotKeyModifiers = 0;
    m_HotKeyCode = 0;
    {
        const IniFile ini(m_services.settingsPath);
        if (ini.ReadString(kSection, QStringLiteral("key"), QString()).isEmpty()) {
            m_HotKeyModifiers = vk::kDefaultModifiers;
            m_HotKeyCode = vk::kDefaultKey;
        } else {
            if (ini.ReadBool(kSection, QStringLiteral("ctrl"), false))
                m_HotKeyModifiers += vk::kModControl;
            if (ini.ReadBool(kSection, QStringLiteral("shift"), false))
                m_HotKeyModifiers += vk::kModShift;
            if (ini.ReadBool(kSection, QStringLiteral("alt"), false))
                m_HotKeyModifiers += vk::kModAlt;
            if (ini.ReadBool(kSection, QStringLiteral("win"), false))
                m_HotKeyModifiers += vk::kModWin;
            m_HotKeyCode = ini.ReadInteger(kSection, QStringLiteral("key"), vk::kQ);
        }
    }
    HotkeyGrabber& grabber = *m_services.grabber;
    const QString unsupported = grabber.UnsupportedReason();
    if (!unsupported.isEmpty()) {
        // Said once: every later attempt would fail for the same reason.
        if (!m_toldUnsupported) m_services.showMessage(unsupported);
        m_toldUnsupported = true;
        return;
    }
    m_HotKeyAtom = grabber.AddAtom(QStringLiteral("hookservicehotkey"));
    if (m_HotKeyAtom == 0) m_services.showMessage(QStringLiteral("GlobalAddAtom Error"));
    if (m_HotKeyModifiers < 0 || m_HotKeyCode < 0 ||
        !grabber.Register(m_HotKeyAtom, static_cast<std::uint32_t>(m_HotKeyModifiers),
                          static_cast<std::uint32_t>(m_HotKeyCode))) {
        m_services.showMessage(QStringLiteral("RegisterHotKey Error"));
    }
}

void HotkeyOwner::hotkey(std::uint32_t wParam, std::uint32_t lParam) {
    // The pauses below handle events; a press arriving meanwhile is not started inside this one.
    if (m_handling) return;
    m_handling = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_handling};

    if (wParam == 0 && lParam == 0) {
        m_services.grabber->Unregister(m_HotKeyAtom);
        m_services.pause(kReregistrationPauseMs);
        LoadAndRegister();
    }
    if (!hotkey::Matches(lParam, m_HotKeyModifiers, m_HotKeyCode)) return;
    QWidget* target = FindTarget();
    if (target == nullptr) target = LaunchAndFindTarget();
    if (target == nullptr) return;
    HotkeyMessage capture(0, hotkey::Combination(m_HotKeyModifiers, m_HotKeyCode));
    QCoreApplication::sendEvent(target, &capture);
}

QWidget* HotkeyOwner::FindTarget() const {
    return FindOwnTopLevelWindow(QStringLiteral("Settings"));
}

QWidget* HotkeyOwner::LaunchAndFindTarget() {
    // A fixed name in the program's own folder, started by its full path only.
    const QString program = m_services.programFolder + QStringLiteral("velta");
    const LaunchResult result = m_services.launcher->Open(program, m_services.programFolder);
    const QString message = LaunchMessage(result, program);
    if (!message.isEmpty()) m_services.showMessage(message);
    m_services.pause(kLaunchPauseMs);
    return FindTarget();
}
