#pragma once

#include <QString>

// What reading the primary selection (the text last selected anywhere on the desktop) gave.
struct PrimarySelectionRead {
    enum class Outcome {
        Text,         // `text` holds it
        Empty,        // an owner, but no text (nothing selected, or only pictures)
        NoOwner,      // nothing is selected anywhere
        Unavailable,  // it could not be read: `problem` says why, for the user
    };
    Outcome outcome = Outcome::Unavailable;
    QString text;
    QString problem;
};

// Reads the primary selection without a key press and without touching the clipboard, with a
// bounded wait.
class PrimarySelectionReader {
  public:
    virtual ~PrimarySelectionReader() = default;
    virtual PrimarySelectionRead Read() = 0;
};
