/*
 * Turns the portal's signals into the grabber's two notices: a changed route and a press.
 * Register() starts the binding and remembers id and combination; the outcome is kept in m_problem
 * and in the portal, where Route() reads it.
 */
#include "platform/portal/PortalHotkeyGrabber.h"

#include "platform/portal/PortalTrigger.h"

PortalHotkeyGrabber::PortalHotkeyGrabber(QDBusConnection bus) : m_portal(std::move(bus)) {
    connect(&m_portal, &GlobalShortcutsPortal::Bound, this, [this] {
        m_problem.clear();
        DeliverRouteChange();
    });
    connect(&m_portal, &GlobalShortcutsPortal::TriggerChanged, this,
            [this] { DeliverRouteChange(); });
    connect(&m_portal, &GlobalShortcutsPortal::Failed, this, [this](const QString& message) {
        m_problem = message;
        DeliverRouteChange();
    });
    connect(&m_portal, &GlobalShortcutsPortal::Activated, this, [this](const QString& token) {
        // A press without a registration is dropped.
        if (m_id == 0) return;
        // Stored before the press is delivered, so its receiver can already take it.
        m_activationToken = token;
        DeliverPress(m_id, m_combination);
    });
}

std::uint32_t PortalHotkeyGrabber::RegistrationId(const QString& name) {
    // The portal session holds one shortcut, so all names share id 1; 0 stands for none.
    return name.isEmpty() ? 0 : 1;
}

bool PortalHotkeyGrabber::Register(std::uint32_t id, std::uint32_t modifiers,
                                   std::uint32_t keyCode) {
    if (id == 0) return false;
    m_id = id;
    // Modifiers in the low half, key above: Ctrl+Alt (3) with V (0x56) gives 0x560003.
    m_combination = modifiers | (keyCode << 16);
    m_problem.clear();
    m_portal.Bind(PortalTrigger(modifiers, keyCode));
    return true;
}

void PortalHotkeyGrabber::Unregister(std::uint32_t id) {
    if (id == 0 || id != m_id) return;
    m_id = 0;
    m_portal.Close();
}

HotkeyRoute PortalHotkeyGrabber::Route() const {
    if (m_portal.IsBound()) {
        return {HotkeyRoute::Kind::Portal, m_portal.Trigger(), {}, m_portal.CanConfigure()};
    }
    return {HotkeyRoute::Kind::DesktopBinding,
            {},
            m_problem.isEmpty() ? QStringLiteral("The desktop's GlobalShortcuts portal has not "
                                                 "answered yet.")
                                : m_problem,
            false};
}
