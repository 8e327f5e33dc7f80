// velta-lookup's word input: any bytes on standard input, one word a line, against
// a small dictionary with phrases and suffix rules.
#include <QTemporaryDir>
#include <cstdint>
#include <sstream>

#include "LookupCommand.h"
#include "dictionary/DictionaryWriter.h"

namespace {

// Runs once per process. The folder is static because QTemporaryDir deletes its directory when
// destroyed, and the returned path must outlive this call; the writer and the database are closed
// on return.
QString DictionaryPath() {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vorez.bts"));
    Database db(path, Database::Mode::Create, QString());
    DictionaryWriter w(db);
    for (auto language : {DictionaryWriter::Romanian, DictionaryWriter::English}) {
        w.AddPart(language, 1, QStringLiteral("noun"));
        w.AddType(language, 1, QStringLiteral("General"));
        w.AddLabel(language, 3, QStringLiteral("fig."));
    }
    const char16_t* words[] = {u"casă", u"casa", u"lup", u"go on", u"ţară", u"a*b", u"100%"};
    // One number serves as both word ids and goes twice into the sense, so "lup", the third word,
    // is 3 throughout.
    std::int64_t id = 1;
    for (const char16_t* word : words) {
        const QString text = QString::fromUtf16(word);
        w.AddRomanianWord(id, text, text, text);
        w.AddEnglishWord(id, text);
        w.AddSense({id, id, 1, 1, 1, 3, 3});
        ++id;
    }
    w.AddPhrase(QStringLiteral("lup de mare"), QStringLiteral("old salt"));
    w.AddRule(DictionaryWriter::Romanian, QStringLiteral("r"), QStringLiteral("elor"), 4,
              QStringLiteral("ă"));
    w.Finish();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input only; later inputs reuse the file.
    static const std::string path = DictionaryPath().toStdString();
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const char* direction : {"ro-en", "en-ro"}) {
        // Each direction needs a stream of its own, since the first lookup consumes its input.
        std::istringstream in(input);
        std::ostringstream out;
        std::ostringstream errors;
        // Result and output are ignored: only a crash, a hang or a sanitizer report counts.
        RunLookup({"--dictionary", path, "--direction", direction, "--format", "text"}, in, out,
                  errors);
    }
    return 0;
}
