#pragma once

#include <QString>
#include <cstdint>

// Key events sent to the program that has the keyboard focus, as if typed. Keys are named by
// virtual-key code (16 Shift, 17 Ctrl, 18 Alt, 'A'..'Z', '0'..'9', ...).
class KeySynthesizer {
  public:
    virtual ~KeySynthesizer() = default;

    // Empty when key events can be synthesized here, else why not.
    virtual QString UnsupportedReason() const = 0;
    virtual void Press(std::uint32_t virtualKey) = 0;
    // Releases the key wherever it sits on the keyboard (both Ctrl keys for 17, ...); a key that
    // is not down is left alone.
    virtual void Release(std::uint32_t virtualKey) = 0;
    // Whether another program has taken the combination (modifier bits Alt 1, Ctrl 2, Shift 4,
    // Windows key 8) for itself, so that synthesizing it would set that program off instead of
    // reaching the program in front. True when it cannot be told.
    virtual bool IsTakenElsewhere(std::uint32_t modifiers, std::uint32_t virtualKey) = 0;
};
