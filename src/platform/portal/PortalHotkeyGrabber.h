#pragma once

#include <QObject>

#include "platform/HotkeyGrabber.h"
#include "platform/portal/GlobalShortcutsPortal.h"

// The hotkey on Wayland: registering binds the GlobalShortcuts portal's shortcut with the
// combination as its preferred trigger, and each activation is delivered as a press of that
// combination. Where no portal serves, or it refuses, the route is the desktop's own key
// binding running `velta --translate-selection`, and the route says why.
class PortalHotkeyGrabber final : public QObject, public HotkeyGrabber {
  public:
    explicit PortalHotkeyGrabber(QDBusConnection bus = QDBusConnection::sessionBus());

    QString UnsupportedReason() const override { return {}; }
    std::uint32_t RegistrationId(const QString& name) override;
    // Asks the desktop; its answer comes later, as a change of Route().
    bool Register(std::uint32_t id, std::uint32_t modifiers, std::uint32_t keyCode) override;
    void Unregister(std::uint32_t id) override;
    HotkeyRoute Route() const override;
    void OpenDesktopDialog() override { m_portal.Configure(); }
    QString TakeActivationToken() override { return std::exchange(m_activationToken, QString()); }

  private:
    GlobalShortcutsPortal m_portal;
    std::uint32_t m_id = 0;
    std::uint32_t m_combination = 0;
    QString m_problem;
    QString m_activationToken;
};
