#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "BuildLog.h"

// The suffix rules of a spell-checker affix file ("SFX flag strip add condition"),
// inverted for looking words up: a word ending in deriv has its base form with
// inf in deriv's place.
struct SuffixRule {
    QString deriv;  // the affix added, continuation flags removed
    QString inf;    // what it replaced ("0" in the file: nothing)
    bool operator==(const SuffixRule&) const = default;
};

// The file is decoded as its SET line says: UTF-8 or ISO8859-n (ISO8859-1 when
// absent). nullopt, with the reason reported, for any other character set.
// Rules that add nothing are left out: they cannot match a word.
std::optional<std::vector<SuffixRule>> ReadSuffixRules(const QString& fileName,
                                                       const QByteArray& bytes, BuildLog& log);
