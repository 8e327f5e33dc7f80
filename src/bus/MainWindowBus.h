#pragma once

#include "bus/BusService.h"

class HotkeyOwner;
class MainWindow;
class SettingsWindow;

// The bus's methods and properties on the program's windows: Lookup types into the box,
// TranslateSelection runs the Settings window's capture, the properties read the box, the
// list's current entry and the pane, HotkeyRoute the hotkey owner's. Each method returns once
// its translation is shown. Where the window stays behind (Wayland without a token) the
// translation goes to a notification, for the bus's captures and the hotkey's alike.
BusActions MainWindowBusActions(MainWindow& main, SettingsWindow& settings,
                                const HotkeyOwner& hotkeys);
