#pragma once

#include <QFont>
#include <QStringList>

// The program's own font, asked for by family with fallbacks. At the list's 13 pixels
// Liberation Sans (what Arial resolves to here) draws the breve of ă and the circumflex
// of â and î as the same bar; Open Sans keeps ă â î ş ţ apart at every size used.
namespace ProgramFont {

QStringList Families();

// A font of the program's families at a size in pixels.
QFont OfPixelSize(int pixels, bool bold = false);

}  // namespace ProgramFont
