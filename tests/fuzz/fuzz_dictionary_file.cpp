// A dictionary file's bytes, as a user may be handed them: opened and checked,
// then the word list built and positioned, words translated and resolved as the
// program and velta-lookup do. A bad file must be refused or reported, never
// crash or hang. Seed: a small dictionary velta-mkdict builds (scripts/fuzz).
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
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
            list.Rebuild(db, WordListQuery::Build(Language::Romanian, spelling, true,
                                                  WordListQuery::Order::Ascending));
            list.PositionOnPrefix(QStringLiteral("cas"));
        }
        list.Rebuild(db, WordListQuery::PhraseSearch(Language::English, QStringLiteral("go")));
    } catch (const DatabaseError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A new file for every input, made while the last one still exists: a file
    // once checked is not checked again while its inode, size and times stay.
    static QTemporaryDir folder;
    static int count = 0;
    static QString previous;
    const QString path = folder.filePath(QStringLiteral("vorez-%1.bts").arg(++count));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    file.close();
    if (!previous.isEmpty()) QFile::remove(previous);
    previous = path;

    BuildWordLists(path);
    for (const char* direction : {"ro-en", "en-ro"}) {
        std::istringstream in("casă\ncaselor\nlup de mare\nwash\nz\n");
        std::ostringstream out;
        std::ostringstream errors;
        RunLookup({"--dictionary", path.toStdString(), "--direction", direction}, in, out, errors);
    }
    return 0;
}
