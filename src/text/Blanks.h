#pragma once

#include <QString>

// Removes leading and trailing blanks: spaces and control characters.
QString TrimBlanks(const QString& text);

// Text entering the input box (typed, pasted, captured): Romanian s and t with
// comma below become the cedilla forms the dictionary stores.
QString MapIntoBox(QString text);
