#pragma once

#include <QString>
#include <memory>

// The keyboard layout the user types with, named by the classic layout
// identifiers: "00000409" is US English. Empty when unknown.
class KeyboardLayout {
  public:
    virtual ~KeyboardLayout() = default;
    virtual QString ActiveLayoutName() = 0;
};

std::unique_ptr<KeyboardLayout> CreateKeyboardLayout();

// The identifier of an XKB layout and variant ("us", "" -> "00000409"); empty
// for layouts without one.
QString LayoutIdentifier(const QString& xkbLayout, const QString& xkbVariant);
