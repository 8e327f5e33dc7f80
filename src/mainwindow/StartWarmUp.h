#pragma once

// What the main window's first paint needs and can be had before it exists, done in the
// idle time of the splash's pause: fontconfig's matching of the program's fonts at the
// sizes the window uses, their glyphs, the style's first use and a translation's layout.
// Nothing of it is shown; it only leaves the caches warm.
void WarmUpForMainWindow();
