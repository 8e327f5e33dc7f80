#pragma once

#include <QString>

class QWidget;

// Raises a shown top-level window and gives it the keyboard. When a hidden window's focus
// loss never reached Qt, or came back within Qt's grace period, Qt still counts the window as
// focused and drops the window system's activation of it, leaving no widget to take the keys;
// such a window is made the active one here. On Wayland a window comes forward only with an
// activation token: the one offered, if any, is used then (once).
void ActivateShownWindow(QWidget& window);

// A token of the desktop's for bringing a window forward (Wayland's xdg_activation_v1: the
// XDG_ACTIVATION_TOKEN a desktop gives a command it starts, or a portal's or a notification's).
// The next ActivateShownWindow uses it; an empty token withdraws one not used.
void OfferActivationToken(const QString& token);
// Whether a window was activated with an offered token since the last offer.
bool ActivatedWithToken();
