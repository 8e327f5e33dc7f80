#pragma once

#include <QStringView>

#include "DictionaryContent.h"

// The part and dictionary-type numbers the extract's parts of speech map to,
// and their names in both languages.
namespace PartsOfSpeech {

enum Part {
    kNone = 0,
    kNoun = 1,
    kVerb = 2,
    kAdjective = 3,
    kAdverb = 4,
    kProperNoun = 5,
    kPronoun = 6,
    kPreposition = 7,
    kReflexiveVerb = 8,
    kAuxiliaryVerb = 9,
    kPronominalVerb = 10,  // the "aşi" verbs
    kConjunction = 11,
    kInterjection = 12,
    kNumeral = 13,
    kPhrase = 14,
    kAbbreviation = 15,
    kPrefix = 16,
    kSuffix = 17,
    kDeterminer = 18,
    kParticle = 19,
    kOther = 20,
};
inline constexpr int kLastPart = kOther;

enum Type { kGeneral = 1, kProperNames = 2, kAbbreviationsAndAffixes = 3, kPhrases = 4 };
inline constexpr int kLastType = kPhrases;

struct Classification {
    int part;
    int type;
};
// Anything not known is part "other" in the general dictionary.
Classification Classify(QStringView pos);

DictionaryContent::Names PartNames(int part);
DictionaryContent::Names TypeNames(int type);

}  // namespace PartsOfSpeech
