#pragma once

#include <QString>

namespace x11 {

// Targets that belong to the selection protocol rather than to the contents: the lists and time
// stamps every owner answers, the requests that make the owner act (DELETE ...), and the image
// format Qt derives from the real ones. They are neither saved nor put back.
bool IsClipboardPlumbing(const QString& format);

}  // namespace x11
