#pragma once

#include <QString>

#include "lookup/LookupAnswer.h"

// The line that says how a text was understood: "caselor → casă, an inflected
// form", "fata → fată, faţă, făta", "fellx: not in the dictionary — did you
// mean: fell, felt?"; empty when the text is the one headword as typed.
QString UnderstoodLine(const LookupAnswer& answer);
