#pragma once

#include <QString>

namespace x11 {

// Targets that belong to the selection protocol rather than to the contents: the lists and time
// stamps every owner answers, and the requests that make the owner act (DELETE, INSERT_...).
// They are neither read nor put back.
bool IsClipboardPlumbing(const QString& target);

}  // namespace x11
