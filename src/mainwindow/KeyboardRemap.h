#pragma once

#include <QString>

#include "dictionary/Languages.h"

// The keys to the right of the letters on the US layout type the Romanian
// letters while the source is Romanian; with English source the apostrophe
// types the grave accent. Other layouts are left alone.
namespace KeyboardRemap {

// Whether the character can change at all: only then is the layout asked.
bool MayRemap(const QString& typed);

QString Remap(const QString& typed, const QString& layoutName, Language source);

}  // namespace KeyboardRemap
