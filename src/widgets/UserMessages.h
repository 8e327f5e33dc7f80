#pragma once

#include <QString>
#include <functional>

// The program's plain message: modal, titled "VELTA", one OK button.
void ShowPlainMessage(const QString& text);

// A clipboard failure during a capture: an error box captioned "GetLastError" with the reason.
void ShowLastErrorBox(const QString& reason);

using MessageFunction = std::function<void(const QString& text)>;
