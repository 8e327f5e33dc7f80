#pragma once

#include <QByteArray>

#include "lookup/LookupAnswer.h"

// An answer as velta-lookup prints it, on one line without its end, from a session that
// writes its documents as one line (LookupSession::WriteOneLineDocuments).
// The entries' texts in order, paragraphs and entries joined by " | ".
QByteArray AnswerText(const LookupAnswer& answer);
// {"query", "understood", "entries": [{"headword", "match", "base", "text"}],
// "suggestions"}; valid JSON for any text.
QByteArray AnswerJson(const LookupAnswer& answer);
