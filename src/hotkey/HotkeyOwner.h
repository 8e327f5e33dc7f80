#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/HotkeyGrabber.h"
#include "platform/ProgramLauncher.h"
#include "widgets/EventPause.h"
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

// The hidden owner of the system-wide hotkey: registers the combination from the settings file,
// receives its presses and hands each on, synchronously, to this program's window captioned
// "Settings" as a capture request. Never shown.
class HotkeyOwner : public QWidget {
    Q_OBJECT

  public:
    // Registers the hotkey.
    explicit HotkeyOwner(QWidget* parent = nullptr);
    explicit HotkeyOwner(HotkeyOwnerServices services, QWidget* parent = nullptr);
    // Unregisters the hotkey.
    ~HotkeyOwner() override;

    // The Settings window's request after "Set": unregister, pause 1000 ms, register anew.
    // False when the new combination was refused: the previous one is registered again.
    bool RequestReregistration();

    // The hotkey message: a press (id, combination) or the re-registration request (0, 0).
    void OnHotkeyMessage(std::uint32_t id, std::uint32_t combination);

    // How presses reach this program on this desktop; RouteChanged tells each change.
    HotkeyRoute Route() const { return m_services.grabber->Route(); }
    // The desktop's own dialog for the trigger, where the route offers one.
    void OpenDesktopDialog() { m_services.grabber->OpenDesktopDialog(); }

  Q_SIGNALS:
    void RouteChanged();

  protected:
    bool event(QEvent* event) override;

  private:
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
