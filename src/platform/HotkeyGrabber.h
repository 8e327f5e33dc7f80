#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// How presses of the hotkey reach this program on this desktop, for the Settings window.
struct HotkeyRoute {
    enum class Kind {
        Grab,            // the program takes the combination itself (X11)
        Portal,          // the desktop owns the key and tells each press (GlobalShortcuts)
        DesktopBinding,  // the desktop owns global keys: a key bound there runs a command
    };
    Kind kind = Kind::Grab;
    QString trigger;             // Portal: the trigger as the desktop reports it
    QString problem;             // DesktopBinding: why no portal serves, for the user
    bool desktopDialog = false;  // Portal: the desktop offers its own dialog to change it
};

// A key combination taken for the whole desktop, whichever program has the focus.
// Combinations are modifier bits (Alt 1, Ctrl 2, Shift 4, Windows key 8) and a virtual-key code.
class HotkeyGrabber {
  public:
    // Receives each press as (registration id, modifier bits | key code << 16), queued.
    using PressHandler = std::function<void(std::uint32_t id, std::uint32_t combination)>;

    virtual ~HotkeyGrabber() = default;

    // Empty when this session offers system-wide hotkeys, else why not, for the user.
    virtual QString UnsupportedReason() const = 0;
    // The id that registrations are made under: the same for the same name, 0 when none can
    // be had.
    virtual std::uint32_t RegistrationId(const QString& name) = 0;
    // False when another program holds the combination or it names no key here.
    virtual bool Register(std::uint32_t id, std::uint32_t modifiers, std::uint32_t keyCode) = 0;
    // Frees every combination registered under the id; unknown ids are ignored.
    virtual void Unregister(std::uint32_t id) = 0;

    // Grab unless the desktop owns the key.
    virtual HotkeyRoute Route() const { return {}; }
    // Opens the desktop's own dialog to change the trigger, where Route() offers one.
    virtual void OpenDesktopDialog() {}
    // The desktop's activation token that came with the press just delivered, once; empty
    // where the desktop gives none.
    virtual QString TakeActivationToken() { return {}; }

    void SetPressHandler(PressHandler handler) { m_onPress = std::move(handler); }
    // Called from the event loop whenever Route() has changed.
    void SetRouteHandler(std::function<void()> handler) { m_onRoute = std::move(handler); }

  protected:
    void DeliverPress(std::uint32_t id, std::uint32_t combination) const {
        if (m_onPress) m_onPress(id, combination);
    }
    void DeliverRouteChange() const {
        if (m_onRoute) m_onRoute();
    }

  private:
    PressHandler m_onPress;
    std::function<void()> m_onRoute;
};
