#pragma once

#include <QString>

class IniFile;

// What the user chose about the history, in velta.ini's section "History".
struct HistorySettings {
    static constexpr int kDefaultMostWords = 10000;

    bool record = true;                 // "Record"
    bool recordCaptured = true;         // "Record captured text"
    int mostWords = kDefaultMostWords;  // "Most words"

    static HistorySettings Read(const IniFile& ini);
    void Write(IniFile& ini) const;
};

// Where the text of a lookup came from.
enum class LookupOrigin { Asked, Captured };

// Whether a lookup is written into the history: never with the history off; a captured text
// only when the user lets it be, and never when it came from a clipboard a password manager
// marked secret.
bool MayRecord(const HistorySettings& settings, LookupOrigin origin, bool secretClipboard);
