/*
 * Owns the global hotkey: registers the combination from the settings and passes each press to the
 * Settings window, launching the program if that window is missing. The grabber's press handler
 * leads through OnPress to Forward, which finds the target and sends it a HotkeyMessage.
 * Re-registration and forwarding share the flag m_handling, because both may pause while events
 * are still handled. The outside effects come in through HotkeyOwnerServices, so a caller can
 * supply its own.
 */
#include "hotkey/HotkeyOwner.h"

#include <QCoreApplication>
#include <QWidget>

#include "hotkey/HotkeyMessage.h"
#include "hotkey/HotkeySettings.h"
#include "hotkey/LaunchMessage.h"
#include "hotkey/VirtualKey.h"
#include "platform/InputPlatform.h"
#include "platform/OwnWindowLookup.h"
#include "settings/SettingsPath.h"
#include "widgets/WindowActivation.h"

namespace {

constexpr int kReregistrationPauseMs = 1000;
constexpr int kLaunchPauseMs = 1000;

}  // namespace

HotkeyOwnerServices HotkeyOwnerServices::Default() {
    // The values fill the struct by position and must follow the order of its members.
    return {CreateHotkeyGrabber(),  CreateProgramLauncher(),
            &PauseHoldingUserInput, [](const QString& text) { ShowPlainMessage(text); },
            SettingsFilePath(),     QCoreApplication::applicationDirPath() + u'/'};
}

HotkeyOwner::HotkeyOwner(QObject* parent) : HotkeyOwner(HotkeyOwnerServices::Default(), parent) {}

HotkeyOwner::HotkeyOwner(HotkeyOwnerServices services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
    // The handlers are set before the first registration, so that a press finds them in place.
    m_services.grabber->SetPressHandler([this](std::uint32_t, std::uint32_t combination) {
        // The window the capture brings forward may use it (Wayland).
        OfferActivationToken(m_services.grabber->TakeActivationToken());
        OnPress(combination);
    });
    m_services.grabber->SetRouteHandler([this] { Q_EMIT RouteChanged(); });
    LoadAndRegister();
}

HotkeyOwner::~HotkeyOwner() {
    // Both handlers capture this, so they are emptied before the owner goes; the grabber must not
    // call into a destroyed object.
    m_services.grabber->SetPressHandler({});
    m_services.grabber->SetRouteHandler({});
    m_services.grabber->Unregister(m_registrationId);
}

namespace {

// Marks the owner busy while its pauses handle events: a press or request arriving meanwhile is
// not started inside this one.
class Busy {
  public:
    // The flag is expected to be false on entry: the destructor clears it instead of restoring an
    // earlier value, so callers test it first.
    explicit Busy(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Busy() { m_flag = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    bool& m_flag;
};

}  // namespace

bool HotkeyOwner::RequestReregistration() {
    // False here means that nothing was tried, because a press or another request is still being
    // handled.
    if (m_handling) return false;
    const Busy busy(m_handling);
    const bool registered = Reregister();
    // Zero matches only when both the modifiers and the key code are 0; the capture is then sent
    // at once, without a press.
    if (hotkey::Matches(0, m_modifiers, m_keyCode)) Forward();
    return registered;
}

// Releases the held combination, pauses, and tries the one now in the settings. The old values are
// saved first because LoadAndRegister overwrites them even when it fails.
bool HotkeyOwner::Reregister() {
    const std::int32_t previousModifiers = m_modifiers;
    const std::int32_t previousKey = m_keyCode;
    const bool previousHeld = m_registered;
    m_services.grabber->Unregister(m_registrationId);
    m_services.pause(kReregistrationPauseMs);
    // With nothing held before, there is nothing to go back to, and the failure is returned as it
    // is.
    if (LoadAndRegister() || !previousHeld) return m_registered;
    // The new combination is refused: the one that worked goes on working.
    m_modifiers = previousModifiers;
    m_keyCode = previousKey;
    m_registered =
        m_services.grabber->Register(m_registrationId, static_cast<std::uint32_t>(m_modifiers),
                                     static_cast<std::uint32_t>(m_keyCode));
    // False tells the caller that the new combination was refused, even when the old one is active
    // again; m_registered holds that second fact.
    return false;
}

bool HotkeyOwner::LoadAndRegister() {
    // Cleared first, so that each early return leaves the owner marked as unregistered.
    m_registered = false;
    const HotkeySettings settings = HotkeySettings::Read(m_services.settingsPath);
    m_modifiers = settings.Modifiers();
    m_keyCode = settings.key;
    HotkeyGrabber& grabber = *m_services.grabber;
    const QString unsupported = grabber.UnsupportedReason();
    if (!unsupported.isEmpty()) {
        // Said once: every later attempt would fail for the same reason.
        if (!m_toldUnsupported) m_services.showMessage(unsupported);
        m_toldUnsupported = true;
        return false;
    }
    m_registrationId = grabber.RegistrationId(QStringLiteral("hookservicehotkey"));
    if (m_registrationId == 0) m_services.showMessage(QStringLiteral("GlobalAddAtom Error"));
    // Negative values are stopped before the casts, which would turn them into large unsigned
    // numbers.
    if (m_modifiers < 0 || m_keyCode < 0 ||
        !grabber.Register(m_registrationId, static_cast<std::uint32_t>(m_modifiers),
                          static_cast<std::uint32_t>(m_keyCode))) {
        m_services.showMessage(QStringLiteral("RegisterHotKey Error"));
        return false;
    }
    m_registered = true;
    return true;
}

void HotkeyOwner::OnPress(std::uint32_t combination) {
    // A press during a pause or a running capture is dropped, not queued, and so is one for a
    // combination that is no longer current.
    if (m_handling || !hotkey::Matches(combination, m_modifiers, m_keyCode)) return;
    const Busy busy(m_handling);
    Forward();
}

void HotkeyOwner::Forward() {
    QWidget* target = FindTarget();
    if (target == nullptr) target = LaunchAndFindTarget();
    if (target == nullptr) return;
    // The combination packs both values: modifiers 2 and key code 65 give 65 * 65536 + 2 =
    // 4259842.
    HotkeyMessage capture(0, hotkey::Combination(m_modifiers, m_keyCode));
    // sendEvent returns only after the target has handled the event, so the message can live on
    // the stack; a posted event would have to be on the heap.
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
    // The launch does not report when the window is ready, so the search is repeated once after
    // the pause. If the window is still not there, null is returned and Forward gives up on this
    // press.
    m_services.pause(kLaunchPauseMs);
    return FindTarget();
}
