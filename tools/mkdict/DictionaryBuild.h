#pragma once

#include <QString>

#include "BuildLog.h"
#include "DictionaryContent.h"
#include "MkdictOptions.h"

// Reads every input the options name and writes the dictionary; the exit status.
// The password is the one the file is encrypted with ("" for a plain file).
int BuildDictionary(const MkdictOptions& options, const QString& password, BuildLog& log);

// Writes the content to a temporary file beside the output and renames it over
// the output once complete. Returns what went wrong, or an empty text; on an
// error no file is left behind. The content is let go of as it is written, so
// the engine's index sorting does not come on top of it.
QString WriteDictionaryFile(DictionaryContent content, const QString& output,
                            const QString& password);
