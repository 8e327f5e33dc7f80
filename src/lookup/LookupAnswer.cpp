/*
 * Condenses an answer's entries into what callers need: whether one matched better than by prefix,
 * a single joined document, and a match kind's name as text.
 */
#include "lookup/LookupAnswer.h"

#include <algorithm>

#include "lookup/TranslationRtf.h"

bool LookupAnswer::Plausible() const {
    return std::any_of(entries.begin(), entries.end(), [](const UnderstoodEntry& entry) {
        return entry.match != UnderstoodEntry::Match::Prefix;
    });
}

QByteArray LookupAnswer::Document() const {
    std::vector<QByteArray> documents;
    for (const UnderstoodEntry& entry : entries) {
        if (!entry.document.isEmpty()) documents.push_back(entry.document);
    }
    // Entries without senses have added nothing above, so Join is called only with at least one
    // document.
    if (documents.empty()) return {};
    return TranslationRtf::Join(documents);
}

const char* MatchName(UnderstoodEntry::Match match) {
    switch (match) {
        case UnderstoodEntry::Match::Exact:
            return "exact";
        case UnderstoodEntry::Match::Diacritics:
            return "diacritics";
        case UnderstoodEntry::Match::Form:
            return "form";
        case UnderstoodEntry::Match::Spelling:
            return "spelling";
        case UnderstoodEntry::Match::Prefix:
            return "prefix";
    }
    // Reached only by a value outside the enum.
    return "";
}
