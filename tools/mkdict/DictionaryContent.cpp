#include "DictionaryContent.h"

#include "Spellings.h"

DictionaryContent::DictionaryContent() {
    // Senses without a part or label join these rows; without them they would not show.
    m_parts[0] = {};
    m_types[0] = {};
    m_labels[0] = {};
}

bool DictionaryContent::Declare(NameTable& table, int id, const Names& names) {
    const auto [it, added] = table.try_emplace(id, names);
    return added || it->second == names;
}

bool DictionaryContent::DeclareLabel(int id, const Names& names) {
    if (!Declare(m_labels, id, names)) return false;
    m_labelIds.try_emplace({names.romanian, names.english}, id);
    return true;
}

int DictionaryContent::LabelFor(const Names& names) {
    const auto it = m_labelIds.find({names.romanian, names.english});
    if (it != m_labelIds.end()) return it->second;
    const int id = m_labels.rbegin()->first + 1;
    DeclareLabel(id, names);
    return id;
}

namespace {

std::int64_t IdOf(QHash<QString, std::int64_t>& ids, QStringList& words, const QString& word) {
    const auto it = ids.constFind(word);
    if (it != ids.constEnd()) return it.value();
    words.append(word);
    const auto id = static_cast<std::int64_t>(words.size());
    ids.insert(word, id);
    return id;
}

}  // namespace

std::int64_t DictionaryContent::RomanianWord(const QString& word) {
    return IdOf(m_romanianIds, m_romanianWords, ToCedilla(word));
}

std::int64_t DictionaryContent::EnglishWord(const QString& headword) {
    return IdOf(m_englishIds, m_englishWords, headword);
}

bool DictionaryContent::AddSense(const DictionaryWriter::Sense& s) {
    if (!m_senseKeys
             .insert({s.romanianId, s.englishId, s.parte1, s.parte2, s.tipdictionar, s.abreviere1,
                      s.abreviere2})
             .second) {
        return false;
    }
    m_senses.push_back(s);
    return true;
}

bool DictionaryContent::AddPhrase(const QString& romanian, const QString& english) {
    // Phrases are found by the headword as listed, so they take the spelling
    // the list shows by default.
    std::pair<QString, QString> row(RomanianSpellings(romanian).older, english);
    if (!m_phraseKeys.insert(row).second) return false;
    m_phrases.push_back(std::move(row));
    return true;
}

bool DictionaryContent::AddRule(DictionaryWriter::Language language, const QString& deriv,
                                const QString& inf) {
    if (deriv.isEmpty()) return false;
    const bool romanian = language == DictionaryWriter::Romanian;
    const QString storedDeriv = romanian ? ToCedilla(deriv) : deriv;
    Rule rule(language, storedDeriv.right(1), storedDeriv, static_cast<int>(storedDeriv.size()),
              romanian ? ToCedilla(inf) : inf);
    if (!m_ruleKeys.insert(rule).second) return false;
    m_rules.push_back(std::move(rule));
    return true;
}

void DictionaryContent::WriteTo(DictionaryWriter& writer) const {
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
    for (qsizetype i = 0; i < m_romanianWords.size(); ++i) {
        const Spellings s = RomanianSpellings(m_romanianWords[i]);
        writer.AddRomanianWord(i + 1, s.older, s.modern, s.plain);
    }
    for (qsizetype i = 0; i < m_englishWords.size(); ++i) {
        writer.AddEnglishWord(i + 1, m_englishWords[i]);
    }
    for (const Writer::Sense& sense : m_senses) writer.AddSense(sense);
    for (const auto& [romanian, english] : m_phrases) writer.AddPhrase(romanian, english);
    for (const auto& [language, term, deriv, lung, inf] : m_rules) {
        writer.AddRule(static_cast<Writer::Language>(language), term, deriv, lung, inf);
    }
}
