#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/EventWait.h"
#include "platform/HotkeyGrabber.h"
#include "platform/ProgramLauncher.h"
#include "widgets/UserMessages.h"

// What the hotkey owner works with; the defaults are the real window system and dialogs.
struct HotkeyOwnerServices {
    std::unique_ptr<HotkeyGrabber> grabber;
    std::unique_ptr<ProgramLauncher> launcher;
    PauseFunction pause;
    MessageFunction showMessage;
    QString settingsPath;
    // The folder the program file is started from when the Settings window is missing; ends
    // in a separator.
    QString programFolder;

    static HotkeyOwnerServices Default();
};

// The owner of the system-wide hotkey: registers the combination from the settings file,
// receives its presses from the grabber and hands each on, synchronously, to this program's
// window captioned "Settings" as a capture request.
class HotkeyOwner : public QObject {
    Q_OBJECT

  public:
    // Registers the hotkey.
    explicit HotkeyOwner(QObject* parent = nullptr);
    explicit HotkeyOwner(HotkeyOwnerServices services, QObject* parent = nullptr);
    // Unregisters the hotkey.
    ~HotkeyOwner() override;

    // The Settings window's request after "Set": unregister, pause 1000 ms, register anew.
    // False when the new combination was refused: the previous one is registered again. The
    // request is the combination 0: with no modifiers and key 0 stored it is forwarded as a
    // capture request.
    bool RequestReregistration();

    // How presses reach this program on this desktop; RouteChanged tells each change.
    HotkeyRoute Route() const { return m_services.grabber->Route(); }
    // The desktop's own dialog for the trigger, where the route offers one.
    void OpenDesktopDialog() { m_services.grabber->OpenDesktopDialog(); }

  Q_SIGNALS:
    void RouteChanged();

  private:
    // A press from the grabber; the id is not compared.
    void OnPress(std::uint32_t combination);
    // Hands the registered combination to the Settings window, starting the program first
    // when that window is missing.
    void Forward();
    // True when the stored combination is registered now.
    bool LoadAndRegister();
    bool Reregister();
    QWidget* FindTarget() const;
    QWidget* LaunchAndFindTarget();

    HotkeyOwnerServices m_services;
    std::int32_t m_modifiers = 0;
    std::int32_t m_keyCode = 0;
    std::uint32_t m_registrationId = 0;
    bool m_registered = false;
    bool m_toldUnsupported = false;
    bool m_handling = false;
};
