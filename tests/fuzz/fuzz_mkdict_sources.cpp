// Feeds arbitrary bytes to the dictionary builder's three input readers: the
// source format, the extract's lines and the affix files. Bad input must be
// reported, never crash. Seeds: tests/fixtures/mkdict/.
#include <cstddef>
#include <cstdint>

#include "AffixRules.h"
#include "SourceReader.h"
#include "WiktionaryReader.h"

namespace {

// Declared first, so that the input's entry lines reach the sense code.
constexpr char kNames[] =
    "@type 1 | general | general\n"
    "@part n 1 | substantiv | noun\n"
    "@part v 2 | verb | verb\n"
    "@label m 1 | m | m\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString name = QStringLiteral("fuzz");
    DictionaryContent content;
    BuildLog log;
    SourceReader sources(content, log);
    sources.Read(name, QByteArray(kNames));
    sources.Read(name, bytes);
    WiktionaryReader(content, log).Read(name, bytes);
    if (const auto rules = ReadSuffixRules(name, bytes, log)) {
        for (const SuffixRule& rule : *rules) {
            content.AddRule(DictionaryWriter::Romanian, rule.deriv, rule.inf);
        }
    }
    return 0;
}
