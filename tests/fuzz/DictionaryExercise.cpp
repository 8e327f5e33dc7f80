/*
 * Puts one dictionary file through the building of word lists, then through the lookup command in
 * both directions, which gets only the path. Nothing is returned or compared: a DatabaseError is
 * an accepted end of the first part, and the lookup runs all the same.
 */
#include "DictionaryExercise.h"

#include <sstream>

#include "LookupCommand.h"
#include "dictionary/WordList.h"
#include "dictionary/WordListQuery.h"

namespace {

void BuildWordLists(const QString& path) {
    try {
        Database db(path, Database::Mode::ReadOnly, QString());
        WordList list;
        for (const Spelling spelling :
             {Spelling::WithI, Spelling::WithA, Spelling::WithoutDiacritics}) {
            // The same list is rebuilt each time, so later rebuilds start from one already filled
            // and positioned.
            list.Rebuild(db, WordListQuery::Build(Language::Romanian, spelling, true,
                                                  WordListQuery::Order::Ascending));
            list.PositionOnPrefix(QStringLiteral("cas"));
        }
        list.Rebuild(db, WordListQuery::PhraseSearch(Language::English, QStringLiteral("go")));
    } catch (const DatabaseError&) {
    }
}

}  // namespace

void ExerciseDictionaryFile(const QString& path) {
    BuildWordLists(path);
    for (const char* direction : {"ro-en", "en-ro"}) {
        std::istringstream in("casă\ncaselor\nlup de mare\nwash\nz\n");
        std::ostringstream out;
        std::ostringstream errors;
        RunLookup({"--dictionary", path.toStdString(), "--direction", direction}, in, out, errors);
    }
}
