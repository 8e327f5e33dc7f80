#pragma once

#include <QByteArray>
#include <QString>

namespace x11 {

// Targets that belong to the selection protocol rather than to the contents: the lists and time
// stamps every owner answers, and the requests that make the owner act (DELETE, INSERT_...).
// They are neither read nor put back.
bool IsClipboardPlumbing(const QString& target);

// The target by which password managers mark what they put on the clipboard.
constexpr char kPasswordManagerHint[] = "x-kde-passwordManagerHint";
// Whether the hint's value says the clipboard holds a secret.
bool MarksSecret(const QByteArray& hint);

}  // namespace x11
