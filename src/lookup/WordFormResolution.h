#pragma once

#include <QString>
#include <functional>

#include "dictionary/WordPositioner.h"
#include "lookup/SuffixRules.h"

// Decides which entry a whole text put into the input box stands for: an entry
// beginning with it, else the base form the source language's suffix rules give,
// else the longest listed prefix. Then translates whatever entry is current and
// returns the text the box gets back (the text without its surrounding blanks).
// A database error ends the run before the translation and is thrown.
QString ResolveWordForm(SuffixRules& rules, WordPositioner& list, const QString& boxText,
                        Language source, const std::function<void()>& translate);
