#pragma once

#include <QByteArray>

#include "lookup/LookupAnswer.h"

// An answer as velta-lookup prints it, on one line without its end.
// The entries' texts in order, paragraphs and entries joined by " | ".
QByteArray AnswerText(const LookupAnswer& answer);
// {"query", "understood", "entries": [{"headword", "match", "base", "text"}],
// "suggestions"}; valid JSON for any text.
QByteArray AnswerJson(const LookupAnswer& answer);
