#include "WiktionaryReader.h"

#include "PartsOfSpeech.h"
#include "RomanianHeadword.h"
#include "TextLines.h"

namespace {

qsizetype WordCount(const QString& text) { return text.count(u' ') + 1; }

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

namespace {

// What of a line depends on nothing read before it, worked out on a helper thread.
struct PreparedLine {
    WiktionaryLine line;
    std::vector<RomanianHeadword> cleaned;  // of each translation
};

}  // namespace

qsizetype WiktionaryReader::Read(const QString& fileName, const QByteArray& bytes,
                                 qsizetype linesBefore) {
    std::vector<PreparedLine> prepared(kLineSlots);
    const auto prepare = [&](std::size_t slot, QStringView text) {
        PreparedLine& p = prepared[slot];
        p.line = ParseWiktionaryLine(text);
        p.cleaned.clear();
        for (const WiktionaryLine::Translation& t : p.line.translations) {
            p.cleaned.push_back(CleanRomanianHeadword(t.romanian));
        }
    };
    const auto take = [&](qsizetype number, QStringView, std::size_t slot) {
        WiktionaryLine& line = prepared[slot].line;
        if (!line.error.isEmpty()) {
            m_log.SkipLine(fileName, number, line.error);
            return;
        }
        for (const QString& problem : line.problems) m_log.SkipPart(fileName, number, problem);
        CleanTranslations(fileName, number, line, prepared[slot].cleaned);
        // A line whose every translation was Cyrillic adds no English word either.
        if (!line.translations.empty()) Add(line);
    };
    return ForEachLineBatched(fileName, bytes, m_log, prepare, take, linesBefore);
}

void WiktionaryReader::CleanTranslations(const QString& fileName, qsizetype number,
                                         WiktionaryLine& line,
                                         std::vector<RomanianHeadword>& cleaned) {
    std::vector<WiktionaryLine::Translation> kept;
    for (std::size_t i = 0; i < line.translations.size(); ++i) {
        WiktionaryLine::Translation& t = line.translations[i];
        switch (cleaned[i].change) {
            case RomanianHeadword::Change::None:
                break;
            case RomanianHeadword::Change::LeftOutCyrillic:
                m_log.LeaveOutCyrillic(fileName, number, t.romanian);
                continue;
            case RomanianHeadword::Change::StressRemoved:
                m_log.RemoveStress(fileName, number, t.romanian, cleaned[i].text);
                t.romanian = std::move(cleaned[i].text);
                break;
        }
        kept.push_back(std::move(t));
    }
    line.translations = std::move(kept);
}

void WiktionaryReader::Add(const WiktionaryLine& line) {
    if (!line.isEntry || !line.error.isEmpty()) return;
    DictionaryWriter::Sense sense;
    sense.englishId = m_content.EnglishWord(line.headword);
    sense.parte2 = line.part;
    sense.tipdictionar = line.type;
    sense.abreviere2 = line.domain.isEmpty() ? 0 : m_content.LabelFor({line.domain, line.domain});
    for (const WiktionaryLine::Translation& t : line.translations) {
        sense.romanianId = m_content.RomanianWord(t.romanian);
        sense.parte1 = t.part;
        sense.abreviere1 = t.gender.isEmpty() ? 0 : m_content.LabelFor({t.gender, t.gender});
        m_content.AddSense(sense);
        // Idioms filed as verbs ("add fuel to the fire": "pune gaz pe foc") are
        // shown with their words as well.
        const bool idiom = line.part == PartsOfSpeech::kVerb && WordCount(line.headword) >= 3 &&
                           WordCount(t.romanian) >= 3;
        if (line.type == PartsOfSpeech::kPhrases || idiom) {
            m_content.AddPhrase(t.romanian, line.headword);
        }
    }
}
