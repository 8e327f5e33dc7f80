#pragma once

#include <QString>

// What the program and velta-lookup do with a dictionary file a user hands them: opened and
// checked, the word lists built and positioned, words translated and resolved. A bad file must
// be refused or reported, never crash or hang.
void ExerciseDictionaryFile(const QString& path);
