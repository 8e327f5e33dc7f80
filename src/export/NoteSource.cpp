/*
 * Looks up exported words in the dictionary and makes one study note of each, in the order given.
 * Two sessions, one per direction, are opened and prepared once and then shared by all the words.
 */
#include "export/NoteSource.h"

#include "dictionary/Languages.h"
#include "lookup/LookupSession.h"

namespace {

QByteArray DocumentOf(LookupSession& session, const QString& headword) {
    const LookupAnswer answer = session.Understand(headword);
    // An entry spelled exactly like the asked headword wins over the combined answer, which serves
    // only when it is plausible; otherwise the empty document leaves the translation empty.
    for (const UnderstoodEntry& entry : answer.entries) {
        if (entry.headword == headword && !entry.document.isEmpty()) return entry.document;
    }
    return answer.Plausible() ? answer.Document() : QByteArray();
}

}  // namespace

std::vector<StudyNote> NotesFromDictionary(Database& db, const std::vector<ExportedWord>& words) {
    LookupSession romanian;
    LookupSession english;
    romanian.Open(db, LookupSession::ListKind::OnDemand, Languages{});
    english.Open(db, LookupSession::ListKind::OnDemand,
                 Languages{Language::English, Language::Romanian, Spelling::WithI});
    romanian.PrepareForManyLookups();
    english.PrepareForManyLookups();
    std::vector<StudyNote> notes;
    for (const ExportedWord& word : words) {
        // A direction other than "en-ro" goes to the Romanian session.
        LookupSession& session = word.direction == QLatin1String("en-ro") ? english : romanian;
        notes.push_back(NoteFromDocument(word.headword, word.direction, word.note,
                                         DocumentOf(session, word.headword)));
    }
    return notes;
}
