#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

// The program's one error box: title "VELTA", error icon, the error's text, in front of the
// always-on-top windows. An error repeating while a box is open does not open another.
void ShowErrorBox(const QString& text);
void ShowErrorBox(const std::exception& error);

// Runs an event handler of ours: an error it throws ends it there and goes to the error box.
// Qt's own frames between an event and the handler are not built to be unwound, so every handler
// that may throw is guarded where it is connected; an error that escapes one anyway ends a
// Debug build (VeltaApplication), so the tests find the missing guard.
void RunGuarded(const std::function<void()>& handler);

// The handler as a slot that runs it guarded, for connect().
template <typename Handler>
auto GuardedSlot(Handler handler) {
    return [handler = std::move(handler)] { RunGuarded(handler); };
}

// The program's plain message: modal, one OK button, titled by the application's name ("VELTA"
// once start-up has set it, the program file's name before).
void ShowPlainMessage(const QString& text, QWidget* parent = nullptr);

// A clipboard failure during a capture: an error box captioned "GetLastError" with the reason.
void ShowLastErrorBox(const QString& reason);

using MessageFunction = std::function<void(const QString& text)>;
