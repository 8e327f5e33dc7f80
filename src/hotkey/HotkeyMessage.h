#pragma once

#include <QEvent>
#include <cstdint>

// The capture request from the hotkey owner to the Settings window (0, combination). A
// combination holds the modifier bits in its low 16 bits and the key code in its high 16 bits.
class HotkeyMessage final : public QEvent {
  public:
    HotkeyMessage(std::uint32_t id, std::uint32_t combination)
        : QEvent(Type()), m_id(id), m_combination(combination) {}

    static QEvent::Type Type();

    std::uint32_t Id() const { return m_id; }
    std::uint32_t Combination() const { return m_combination; }

  private:
    std::uint32_t m_id;
    std::uint32_t m_combination;
};

namespace hotkey {

constexpr std::uint32_t Combination(std::int32_t modifiers, std::int32_t keyCode) {
    return static_cast<std::uint32_t>(modifiers) + static_cast<std::uint32_t>(keyCode) * 65536u;
}

// Whether a combination names the registered hotkey; values outside 0..65535 never match.
constexpr bool Matches(std::uint32_t combination, std::int32_t modifiers, std::int32_t keyCode) {
    return static_cast<std::int64_t>(combination & 0xffffu) == modifiers &&
           static_cast<std::int64_t>(combination >> 16) == keyCode;
}

}  // namespace hotkey
