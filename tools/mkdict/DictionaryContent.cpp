/*
 * Gathers the rows of a dictionary in memory, drops repeats and writes the result out in one pass.
 * Words, senses and phrases become compact byte keys; the tables holding these keys number the
 * words, and the keys are decoded again when rows are listed or written. A sense refers to its
 * words by number, so the numbers written must be the ones handed out while gathering. WriteTo
 * empties the large tables as it goes, so counts and lists have to be read before it.
 */
#include "DictionaryContent.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "HelperThreads.h"
#include "Spellings.h"

DictionaryContent::DictionaryContent() {
    // Senses without a part or label join these rows; without them they would not show.
    m_parts[0] = {};
    m_types[0] = {};
    // LabelFor reads the last entry of this map, so the row for 0 also keeps it from being empty:
    // with nothing declared, the first new label gets 1.
    m_labels[0] = {};
}

// An id declared again with the same names is accepted, so several inputs may repeat a
// declaration. With other names it is refused and the first names stay.
bool DictionaryContent::Declare(NameTable& table, int id, const Names& names) {
    const auto [it, added] = table.try_emplace(id, names);
    return added || it->second == names;
}

bool DictionaryContent::DeclareLabel(int id, const Names& names) {
    if (!Declare(m_labels, id, names)) return false;
    // Two ids may carry the same names; the first one declared stays the one LabelFor gives.
    m_labelIds.try_emplace({names.romanian, names.english}, id);
    return true;
}

int DictionaryContent::LabelFor(const Names& names) {
    const auto it = m_labelIds.find({names.romanian, names.english});
    if (it != m_labelIds.end()) return it->second;
    // The map is sorted by id, so its last key is the highest. After 1, 2 and 7 the next is 8;
    // gaps are not filled.
    const int id = m_labels.rbegin()->first + 1;
    DeclareLabel(id, names);
    return id;
}

namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Ids fit 32 bits: a table holds fewer texts. Seven bits a byte, most numbers
// of a sense take one byte and an id three, not four bytes each: the senses are
// the largest part of what the builder holds.
std::string SenseKey(const DictionaryWriter::Sense& s) {
    std::string key;
    for (const auto number :
         {s.romanianId, s.englishId, std::int64_t{s.parte1}, std::int64_t{s.parte2},
          std::int64_t{s.tipdictionar}, std::int64_t{s.abreviere1}, std::int64_t{s.abreviere2}}) {
        // The low seven bits go first, and a set high bit says that more follow: 300 becomes the
        // bytes AC 02. A negative int takes five bytes and comes back through the cast in SenseOf.
        auto bits = static_cast<std::uint32_t>(number);
        for (; bits >= 0x80; bits >>= 7) key.push_back(static_cast<char>(bits | 0x80));
        key.push_back(static_cast<char>(bits));
    }
    return key;
}

// Undoes SenseKey and must read the numbers in the same order. It takes seven numbers without
// looking at the key's length, so the key has to be one SenseKey made.
DictionaryWriter::Sense SenseOf(std::string_view key) {
    std::uint32_t numbers[7] = {};
    std::size_t at = 0;
    for (std::uint32_t& number : numbers) {
        for (int shift = 0;; shift += 7) {
            // Unsigned, because where char is signed a byte with its high bit set would be
            // negative and end the number too early.
            const auto byte = static_cast<unsigned char>(key[at++]);
            number |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if (byte < 0x80) break;
        }
    }
    const auto signedAt = [&](int i) { return static_cast<int>(numbers[i]); };
    return {numbers[0],  numbers[1],  signedAt(2), signedAt(3),
            signedAt(4), signedAt(5), signedAt(6)};
}

// Cuts a PhraseKey apart. The length counts bytes and is copied out, as the key need not be
// aligned for a 32-bit read. Both results are views into the key and last only as long as its text
// does.
std::pair<std::string_view, std::string_view> PhraseOf(std::string_view key) {
    std::uint32_t length = 0;
    std::memcpy(&length, key.data(), sizeof length);
    key.remove_prefix(sizeof length);
    return {key.substr(0, length), key.substr(length)};
}

QStringList AllOf(const TextTable& table) {
    QStringList texts;
    for (std::size_t i = 0; i < table.Size(); ++i) texts.append(FromUtf8(table.At(i)));
    return texts;
}

}  // namespace

// Words that differ only in what ToCedilla evens out get the same key, and so the same id.
HashedText DictionaryContent::RomanianKey(const QString& word) {
    return HashedText(Utf8(ToCedilla(word)));
}

HashedText DictionaryContent::EnglishKey(const QString& headword) {
    return HashedText(Utf8(headword));
}

HashedText DictionaryContent::PhraseKey(const QString& romanian, const QString& english) {
    // Phrases are found by the headword as listed, so they take the spelling
    // the list shows by default. The Romanian side's length comes first, so
    // that no text can run into the other.
    const std::string ro = Utf8(RomanianSpellings(romanian).older);
    // Without the length, "a" with "bc" and "ab" with "c" would both be "abc". It is taken from
    // the UTF-8 text, not from the QString, since PhraseOf cuts by bytes.
    return HashedText(NumbersKey(static_cast<std::uint32_t>(ro.size())) + ro + Utf8(english));
}

void DictionaryContent::PrefetchWords(const HashedText& english,
                                      const std::vector<HashedText>& romanian) const {
    m_englishWords.Prefetch(english);
    for (const HashedText& word : romanian) m_romanianWords.Prefetch(word);
}

bool DictionaryContent::AddSense(const DictionaryWriter::Sense& s) {
    return m_senses.Add(SenseKey(s));
}

QStringList DictionaryContent::RomanianWords() const { return AllOf(m_romanianWords); }
QStringList DictionaryContent::EnglishWords() const { return AllOf(m_englishWords); }

std::vector<DictionaryWriter::Sense> DictionaryContent::Senses() const {
    std::vector<DictionaryWriter::Sense> senses;
    for (std::size_t i = 0; i < m_senses.Size(); ++i) senses.push_back(SenseOf(m_senses.At(i)));
    return senses;
}

std::vector<std::pair<QString, QString>> DictionaryContent::Phrases() const {
    std::vector<std::pair<QString, QString>> phrases;
    for (std::size_t i = 0; i < m_phrases.Size(); ++i) {
        const auto [romanian, english] = PhraseOf(m_phrases.At(i));
        phrases.emplace_back(FromUtf8(romanian), FromUtf8(english));
    }
    return phrases;
}

bool DictionaryContent::AddRule(DictionaryWriter::Language language, const QString& deriv,
                                const QString& inf) {
    if (deriv.isEmpty()) return false;
    const bool romanian = language == DictionaryWriter::Romanian;
    // Converted before the last character and the length are taken, so that all three agree:
    // "ilor" gives "r" and 4. The length counts QChars, not UTF-8 bytes.
    const QString storedDeriv = romanian ? ToCedilla(deriv) : deriv;
    Rule rule(language, storedDeriv.right(1), storedDeriv, static_cast<int>(storedDeriv.size()),
              romanian ? ToCedilla(inf) : inf);
    // The set only finds repeats; the vector keeps the rules in the order they were added, which
    // is the order they are written in.
    if (!m_ruleKeys.insert(rule).second) return false;
    m_rules.push_back(std::move(rule));
    return true;
}

bool DictionaryContent::AddForm(DictionaryWriter::Language language, const QString& form,
                                const QString& base) {
    if (language == DictionaryWriter::English) {
        return form != base && m_englishForms.emplace(form, base).second;
    }
    const QString romanianBase = ToCedilla(base);
    bool added = false;
    // luă without diacritics is its own base: no row for that.
    for (const Spellings spellings = RomanianSpellings(form);
         const QString* spelling : {&spellings.modern, &spellings.plain}) {
        // Where both spellings come out alike the set drops the second, and |= keeps the result of
        // the first.
        if (*spelling != romanianBase)
            added |= m_romanianForms.emplace(*spelling, romanianBase).second;
    }
    return added;
}

bool DictionaryContent::AddSpelling(const QString& british, const QString& american) {
    const bool added = m_spellings.emplace(british, american).second;
    // The insertion stands before the || so that it runs even when the first row was new. The
    // result is true if either direction was missing.
    return m_spellings.emplace(american, british).second || added;
}

void DictionaryContent::WriteRomanianWords(DictionaryWriter& writer) const {
    // Each word's three spellings are worked out on the helper threads, the
    // chunks of words after the one being written.
    constexpr std::size_t kChunk = 4096;
    constexpr std::size_t kChunksAhead = 4;
    struct Chunk {
        std::vector<std::string> spellings;
        // Declared after the vector and so destroyed before it: its destructor waits for the task,
        // which would otherwise write into a vector already gone, for example when the writer
        // throws.
        PendingTasks spelling;
    };
    const std::size_t count = m_romanianWords.Size();
    std::array<Chunk, kChunksAhead> chunks;
    const auto start = [&](Chunk& chunk, std::size_t from) {
        chunk.spellings.clear();
        // Past the last word the chunk stays empty with nothing pending, so waiting for it returns
        // at once.
        if (from >= count) return;
        // Counted before posting; a quick task could otherwise call Done before it was counted.
        chunk.spelling.Add(1);
        HelperThreads::Shared().Post([this, &chunk, from, to = std::min(count, from + kChunk)] {
            for (std::size_t i = from; i < to; ++i) {
                const Spellings s = RomanianSpellings(FromUtf8(m_romanianWords.At(i)));
                for (const QString* spelling : {&s.older, &s.modern, &s.plain}) {
                    chunk.spellings.push_back(Utf8(*spelling));
                }
            }
            chunk.spelling.Done();
        });
    };
    for (std::size_t i = 0; i < kChunksAhead; ++i) start(chunks[i], i * kChunk);
    for (std::size_t from = 0; from < count; from += kChunk) {
        // The chunks are used in a ring: the words from 20480 on are chunk 5, kept in place 1.
        // Waiting for each in turn keeps the rows in id order, whichever task ends first.
        Chunk& chunk = chunks[from / kChunk % kChunksAhead];
        chunk.spelling.Wait();
        const std::vector<std::string>& spellings = chunk.spellings;
        for (std::size_t k = 0; k < spellings.size(); k += 3) {
            // Three spellings make one word, and ids start at 1: in the chunk from 4096, k = 3 is
            // the word with id 4098.
            writer.AddRomanianWord(static_cast<std::int64_t>(from + k / 3 + 1), spellings[k],
                                   spellings[k + 1], spellings[k + 2]);
        }
        // Four chunks on is the same place in the ring. This clears the vector just written from,
        // so it must follow the loop.
        start(chunk, from + kChunksAhead * kChunk);
    }
}

void DictionaryContent::WriteTo(DictionaryWriter& writer) && {
    using Writer = DictionaryWriter;
    for (const auto& [id, names] : m_parts) {
        writer.AddPart(Writer::Romanian, id, names.romanian);
        writer.AddPart(Writer::English, id, names.english);
    }
    for (const auto& [id, names] : m_types) {
        writer.AddType(Writer::Romanian, id, names.romanian);
        writer.AddType(Writer::English, id, names.english);
    }
    for (const auto& [id, names] : m_labels) {
        writer.AddLabel(Writer::Romanian, id, names.romanian);
        writer.AddLabel(Writer::English, id, names.english);
    }
    WriteRomanianWords(writer);
    // No helper task reads the table any more, as WriteRomanianWords returns only once all of its
    // tasks are done.
    m_romanianWords = TextTable();
    for (std::size_t i = 0; i < m_englishWords.Size(); ++i) {
        // The id is the place in the table plus one, the same number EnglishWordOf gave when the
        // senses were made.
        writer.AddEnglishWord(static_cast<std::int64_t>(i + 1), m_englishWords.At(i));
    }
    m_englishWords = TextTable();
    for (std::size_t i = 0; i < m_senses.Size(); ++i) writer.AddSense(SenseOf(m_senses.At(i)));
    m_senses = TextTable();
    for (std::size_t i = 0; i < m_phrases.Size(); ++i) {
        // Both sides point into m_phrases, so they are written before the table is let go of
        // below.
        const auto [romanian, english] = PhraseOf(m_phrases.At(i));
        writer.AddPhrase(romanian, english);
    }
    m_phrases = TextTable();
    for (const auto& [language, term, deriv, lung, inf] : m_rules) {
        writer.AddRule(static_cast<Writer::Language>(language), term, deriv, lung, inf);
    }
    for (const Writer::Language language : {Writer::Romanian, Writer::English}) {
        for (const auto& [form, base] : Forms(language)) writer.AddForm(language, form, base);
    }
    for (const auto& [form, variant] : m_spellings) writer.AddSpelling(form, variant);
}
