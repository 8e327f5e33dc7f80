#pragma once

#include <QStringView>
#include <optional>

namespace ini {

// Integer text as profile files accept it: decimal with an optional sign, or hexadecimal after
// "0x", "0X", "$", "x" or "X". Anything else, or a value outside int, is no number.
std::optional<int> ParseInteger(QStringView text);

}  // namespace ini
