#pragma once

#include <QString>
#include <cstdint>
#include <functional>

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
    virtual std::uint32_t AddAtom(const QString& name) = 0;
    // False when another program holds the combination or it names no key here.
    virtual bool Register(std::uint32_t id, std::uint32_t modifiers, std::uint32_t keyCode) = 0;
    // Frees every combination registered under the id; unknown ids are ignored.
    virtual void Unregister(std::uint32_t id) = 0;

    void SetPressHandler(PressHandler handler) { m_onPress = std::move(handler); }

  protected:
    void DeliverPress(std::uint32_t id, std::uint32_t combination) const {
        if (m_onPress) m_onPress(id, combination);
    }

  private:
    PressHandler m_onPress;
};
