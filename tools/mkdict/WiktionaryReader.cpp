#include "WiktionaryReader.h"

#include "PartsOfSpeech.h"
#include "RomanianHeadword.h"
#include "TextLines.h"

namespace {

// Counts spaces, so "pune gaz pe foc" gives 3 + 1 = 4; an empty text still gives 1, and a doubled
// space would count as an extra word.
qsizetype WordCount(const QString& text) { return text.count(u' ') + 1; }

// Far enough for a fetch to arrive, near enough for it to stay.
constexpr std::size_t kPrefetchLines = 8;

}  // namespace

WiktionaryReader::WiktionaryReader(DictionaryContent& content, BuildLog& log)
    : m_content(content), m_log(log) {
    // Names a source file declared for the same numbers stay.
    for (int part = 1; part <= PartsOfSpeech::kLastPart; ++part) {
        m_content.EnsurePart(part, PartsOfSpeech::PartNames(part));
    }
    for (int type = 1; type <= PartsOfSpeech::kLastType; ++type) {
        m_content.EnsureType(type, PartsOfSpeech::TypeNames(type));
    }
}

// Idioms filed as verbs ("add fuel to the fire": "pune gaz pe foc") are shown
// with their words as well.
bool WiktionaryReader::IsPhrase(const WiktionaryLine& line, const QString& romanian) {
    const bool idiom = line.part == PartsOfSpeech::kVerb && WordCount(line.headword) >= 3 &&
                       WordCount(romanian) >= 3;
    return line.type == PartsOfSpeech::kPhrases || idiom;
}

void WiktionaryReader::Prepare(QStringView text, PreparedLine& prepared) {
    WiktionaryLine& line = prepared.line;
    line = ParseWiktionaryLine(text);
    prepared.cleanings.clear();
    prepared.romanianKeys.clear();
    prepared.phraseKeys.clear();
    if (!line.error.isEmpty()) return;
    std::vector<WiktionaryLine::Translation> kept;
    for (WiktionaryLine::Translation& t : line.translations) {
        RomanianHeadword cleaned = CleanRomanianHeadword(t.romanian);
        if (cleaned.change != RomanianHeadword::Change::None) {
            prepared.cleanings.push_back({cleaned.change, t.romanian, cleaned.text});
        }
        if (cleaned.change == RomanianHeadword::Change::LeftOutCyrillic) continue;
        t.romanian = std::move(cleaned.text);
        kept.push_back(std::move(t));
    }
    line.translations = std::move(kept);
    if (!line.isEntry) return;
    prepared.headwordKey = DictionaryContent::EnglishKey(line.headword);
    for (const WiktionaryLine::Translation& t : line.translations) {
        prepared.romanianKeys.push_back(DictionaryContent::RomanianKey(t.romanian));
        prepared.phraseKeys.push_back(IsPhrase(line, t.romanian)
                                          ? DictionaryContent::PhraseKey(t.romanian, line.headword)
                                          : HashedText());
    }
}

qsizetype WiktionaryReader::Read(const QString& fileName, const QByteArray& bytes,
                                 qsizetype linesBefore) {
    std::vector<PreparedLine> prepared(kLineSlots);
    const auto prepare = [&](std::size_t slot, QStringView text) { Prepare(text, prepared[slot]); };
    const auto take = [&](qsizetype number, QStringView, std::size_t slot) {
        // The words' places in the content are fetched a few lines ahead; the
        // line must be of this batch (the helpers write the other half).
        if (slot % kLineBatch + kPrefetchLines < kLineBatch) {
            const PreparedLine& ahead = prepared[slot + kPrefetchLines];
            m_content.PrefetchWords(ahead.headwordKey, ahead.romanianKeys);
        }
        const PreparedLine& p = prepared[slot];
        if (!p.line.error.isEmpty()) {
            m_log.SkipLine(fileName, number, p.line.error);
            return;
        }
        for (const QString& problem : p.line.problems) m_log.SkipPart(fileName, number, problem);
        for (const Cleaning& c : p.cleanings) {
            if (c.change == RomanianHeadword::Change::LeftOutCyrillic) {
                m_log.LeaveOutCyrillic(fileName, number, c.before);
            } else {
                m_log.RemoveStress(fileName, number, c.before, c.after);
            }
        }
        // A line whose every translation was Cyrillic adds no English word either.
        if (!p.line.translations.empty()) Add(p);
    };
    return ForEachLineBatched(fileName, bytes, m_log, prepare, take, linesBefore);
}

int WiktionaryReader::LabelOf(const QString& name) {
    if (name.isEmpty()) return 0;
    // Looked up without a copy: a copy would count a reference in text the
    // helpers free later, and that costs them the memory's trip between cores.
    if (const auto found = m_labelIds.constFind(name); found != m_labelIds.cend()) {
        return found.value();
    }
    const int id = m_content.LabelFor({name, name});
    m_labelIds.insert(name, id);
    return id;
}

void WiktionaryReader::Add(const PreparedLine& prepared) {
    const WiktionaryLine& line = prepared.line;
    if (!line.isEntry) return;
    DictionaryWriter::Sense sense;
    sense.englishId = m_content.EnglishWordOf(prepared.headwordKey);
    sense.parte2 = line.part;
    sense.tipdictionar = line.type;
    sense.abreviere2 = LabelOf(line.domain);
    for (std::size_t i = 0; i < line.translations.size(); ++i) {
        const WiktionaryLine::Translation& t = line.translations[i];
        sense.romanianId = m_content.RomanianWordOf(prepared.romanianKeys[i]);
        sense.parte1 = t.part;
        sense.abreviere1 = LabelOf(t.gender);
        m_content.AddSense(sense);
        if (!prepared.phraseKeys[i].text.empty()) m_content.AddPhraseOf(prepared.phraseKeys[i]);
    }
}
