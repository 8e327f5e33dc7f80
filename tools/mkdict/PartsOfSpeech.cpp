/*
 * Looks up part-of-speech tags and display names in tables fixed at compile time. A tag is
 * searched for row by row and yields a pair of numbers, the part and the dictionary type. Those
 * numbers are then row indexes into the two name tables, so the order of the name rows must follow
 * the enums in the header. Nothing here changes at run time, so the calls may come in any order.
 */
#include "PartsOfSpeech.h"

#include <array>

namespace PartsOfSpeech {
namespace {

struct PosRow {
    QStringView pos;
    Classification classification;
};

// Several tags may lead to one pair: "proverb" and "idiom" both give part 14, type 4. No row gives
// the reflexive, auxiliary or pronominal verb parts, so "v" comes out as plain kVerb.
constexpr std::array kPos = {
    PosRow{u"n", {kNoun, kGeneral}},
    PosRow{u"v", {kVerb, kGeneral}},
    PosRow{u"adj", {kAdjective, kGeneral}},
    PosRow{u"adv", {kAdverb, kGeneral}},
    PosRow{u"prop", {kProperNoun, kProperNames}},
    PosRow{u"pron", {kPronoun, kGeneral}},
    PosRow{u"prep", {kPreposition, kGeneral}},
    PosRow{u"conj", {kConjunction, kGeneral}},
    PosRow{u"interj", {kInterjection, kGeneral}},
    PosRow{u"num", {kNumeral, kGeneral}},
    PosRow{u"phrase", {kPhrase, kPhrases}},
    PosRow{u"proverb", {kPhrase, kPhrases}},
    PosRow{u"idiom", {kPhrase, kPhrases}},
    PosRow{u"abbr", {kAbbreviation, kAbbreviationsAndAffixes}},
    PosRow{u"acronym", {kAbbreviation, kAbbreviationsAndAffixes}},
    PosRow{u"initialism", {kAbbreviation, kAbbreviationsAndAffixes}},
    PosRow{u"prefix", {kPrefix, kAbbreviationsAndAffixes}},
    PosRow{u"suffix", {kSuffix, kAbbreviationsAndAffixes}},
    PosRow{u"contraction", {kOther, kAbbreviationsAndAffixes}},
    PosRow{u"determiner", {kDeterminer, kGeneral}},
    PosRow{u"article", {kDeterminer, kGeneral}},
    PosRow{u"particle", {kParticle, kGeneral}},
};

// Romanian names are stored with the cedilla letters.
constexpr std::array<std::array<QStringView, 2>, kLastPart + 1> kPartNames = {{
    {u"", u""},
    {u"substantiv", u"noun"},
    {u"verb", u"verb"},
    {u"adjectiv", u"adjective"},
    {u"adverb", u"adverb"},
    {u"nume propriu", u"proper noun"},
    {u"pronume", u"pronoun"},
    {u"prepoziţie", u"preposition"},
    {u"verb reflexiv", u"reflexive verb"},
    {u"verb auxiliar", u"auxiliary verb"},
    {u"verb pronominal (aşi)", u"pronominal verb"},
    {u"conjuncţie", u"conjunction"},
    {u"interjecţie", u"interjection"},
    {u"numeral", u"numeral"},
    {u"expresie", u"phrase"},
    {u"abreviere", u"abbreviation"},
    {u"prefix", u"prefix"},
    {u"sufix", u"suffix"},
    {u"determinant", u"determiner"},
    {u"particulă", u"particle"},
    {u"altele", u"other"},
}};

// Types count from 1, so row 0 is an empty filler and type 3 reads the row of abbreviations and
// affixes.
constexpr std::array<std::array<QStringView, 2>, kLastType + 1> kTypeNames = {{
    {u"", u""},
    {u"Dicţionar general", u"General dictionary"},
    {u"Nume proprii", u"Proper names"},
    {u"Abrevieri şi afixe", u"Abbreviations and affixes"},
    {u"Expresii şi proverbe", u"Phrases and proverbs"},
}};

DictionaryContent::Names NamesOf(const std::array<QStringView, 2>& row) {
    return {row[0].toString(), row[1].toString()};
}

}  // namespace

Classification Classify(QStringView pos) {
    for (const PosRow& row : kPos) {
        if (row.pos == pos) return row.classification;
    }
    // This is {20, 1}, unlike "contraction", which has a row of its own giving {20, 3}.
    return {kOther, kGeneral};
}

DictionaryContent::Names PartNames(int part) {
    // at() throws std::out_of_range beyond the last row; a negative part becomes a huge index and
    // throws too. Part 0 gives two empty names.
    return NamesOf(kPartNames.at(static_cast<std::size_t>(part)));
}

DictionaryContent::Names TypeNames(int type) {
    return NamesOf(kTypeNames.at(static_cast<std::size_t>(type)));
}

}  // namespace PartsOfSpeech
