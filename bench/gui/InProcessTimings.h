#pragma once

#include <QString>

#include "Samples.h"

// Timings of the program's own windows, built in this process from the real classes and
// driven through their widgets; each ends when Qt has painted the result.
namespace InProcessTimings {

// Start-up as the program's entry runs it, with the splash pause injected as zero: the splash
// with the main window and its first translation, the Settings window, the hotkey owner,
// until the pane has painted. In milliseconds, one sample a run.
Samples Start(const QString& dictionary, int runs);

// A letter typed in the box (or Backspace) to the word list positioned and repainted;
// `positioned` gets the part up to the list's move, before any painting. `settings` are added
// to the settings file (the direction, for a dictionary of English headwords).
Samples KeyToListPainted(const QString& dictionary, int keys, Samples& positioned,
                         const QByteArray& settings = {});

// Enter in the box to the translation painted in the pane, for words spread over the list.
// `untranslated` gets the words that had nothing to show (no paint to wait for).
Samples EnterToPanePainted(const QString& dictionary, int words, int& untranslated);

// A translation of 20,000 long phrases (about 20 MB of RTF, as the translation document writes
// it for one headword) loaded into the pane, to the pane painted.
Samples LongTranslationToPanePainted(int runs);

}  // namespace InProcessTimings
