#pragma once

#include <QString>
#include <QStringList>

// A synthetic dictionary of a given size in the real schema: pronounceable
// Romanian-looking headwords (with diacritics), the entry "casă", optionally
// five senses per Romanian word with phrases built on the headwords, and a few
// suffix rules. Built once per path.
struct GeneratedDictionary {
    QString path;
    QStringList sampleWords;  // headwords that exist, spread over the alphabet
};

GeneratedDictionary GenerateDictionary(const QString& path, int romanianWords, bool withSenses);

// The dictionary to translate with: VELTA_BENCH_DICTIONARY names a real file (the
// full dictionary); otherwise a generated one of the full dictionary's size.
GeneratedDictionary TranslationDictionary();
