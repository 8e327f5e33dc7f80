/*
 * Reads dictionary source text line by line and puts what it declares and lists into the content.
 * Read passes each line to ReadLine, which sends statements starting with @ to ReadDeclaration and
 * other lines to ReadEntry. The methods below them return an empty text on success or else the
 * problem, which Read logs before going on with the next line. Order matters: an entry can only
 * use part and label keys that were declared before it, and it goes into the type chosen by the
 * last accepted @dict.
 */
#include "SourceReader.h"

#include <QStringList>

#include "Spellings.h"
#include "TextLines.h"

namespace {

// Letters of any script count, so "adj.f" and "n-pl" are keys while "a_b" is not. An empty key is
// refused, which is why "{}" and "[]" in an entry never match a declaration.
bool IsKey(QStringView key) {
    if (key.isEmpty()) return false;
    for (const QChar c : key) {
        if (!c.isLetterOrNumber() && c != u'.' && c != u'-') return false;
    }
    return true;
}

// A positive whole number written in decimal digits only.
std::optional<int> PositiveId(QStringView text) {
    // toInt alone would also take a sign, as in "+5".
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    // An empty text gets through the loop above and fails here, as does a number too large for an
    // int, such as 2147483648. 0 is refused because it is the id of the "none" rows.
    bool ok = false;
    const int id = text.toInt(&ok);
    if (!ok || id <= 0) return std::nullopt;
    return id;
}

QString Quoted(QStringView text) { return u'\'' + text.toString() + u'\''; }

// "ro" or "en"; else what is wrong, in *problem.
std::optional<DictionaryWriter::Language> LanguageOf(const QString& code, const char* statement,
                                                     QString* problem) {
    if (code == u"ro") return DictionaryWriter::Romanian;
    if (code == u"en") return DictionaryWriter::English;
    *problem = QLatin1String(statement) + QStringLiteral(" language must be 'ro' or 'en', not ") +
               Quoted(code);
    return std::nullopt;
}

constexpr QStringView kForbidden = u"{}[]=#";

}  // namespace

void SourceReader::Read(const QString& fileName, const QByteArray& bytes) {
    // A @dict holds only to the end of its file. Type 1 still has to be declared by the time an
    // entry uses it.
    m_type = 1;
    ForEachLine(fileName, bytes, m_log, [&](qsizetype number, QStringView line) {
        const QString problem = ReadLine(line);
        if (!problem.isEmpty()) m_log.SkipLine(fileName, number, problem);
    });
}

QString SourceReader::ReadLine(QStringView raw) {
    const QStringView line = raw.trimmed();
    // A # starts a comment only at the beginning of a line. After an entry, as in "casă {s} =
    // house {n} # x", it is reported as unexpected text.
    if (line.isEmpty() || line.startsWith(u'#')) return {};
    if (!line.startsWith(u'@')) return ReadEntry(line);
    qsizetype blank = 0;
    while (blank < line.size() && !line[blank].isSpace()) ++blank;
    // The @ is no blank, so blank is at least 1 and the length is never negative. "@dict 2" gives
    // "dict" and "2"; a lone "@" gives an empty keyword, which ends as an unknown statement.
    return ReadDeclaration(line.mid(1, blank - 1), line.mid(blank).trimmed());
}

// Takes "s 1 | substantiv | noun" apart into key "s", id 1 and the two names; without a key the
// line starts with the id. The results may be partly filled when a problem is returned, so callers
// use them only after an empty one.
QString SourceReader::ReadNames(QStringView rest, bool withKey, QString* key, int* id,
                                DictionaryContent::Names* names) {
    const QList<QStringView> fields = rest.split(u'|');
    if (fields.size() != 3) return QStringLiteral("expected 'ID | ROMANIAN | ENGLISH'");
    const QStringList head = fields[0].toString().split(u' ', Qt::SkipEmptyParts);
    if (head.size() != (withKey ? 2 : 1)) {
        return withKey ? QStringLiteral("expected 'KEY ID | ROMANIAN | ENGLISH'")
                       : QStringLiteral("expected 'ID | ROMANIAN | ENGLISH'");
    }
    if (withKey) {
        if (!IsKey(head[0])) return QStringLiteral("bad key ") + Quoted(head[0]);
        *key = head[0];
    }
    const std::optional<int> number = PositiveId(head.last());
    if (!number) {
        return QStringLiteral("bad id ") + Quoted(head.last()) + QStringLiteral(" (1 or more)");
    }
    *id = *number;
    // Stored in one spelling, so that a repeated declaration differing only in what ToCedilla
    // evens out still counts as the same names.
    names->romanian = ToCedilla(Simplified(fields[1]));
    names->english = Simplified(fields[2]);
    if (names->romanian.isEmpty() || names->english.isEmpty()) {
        return QStringLiteral("empty name");
    }
    return {};
}

QString SourceReader::ReadDeclaration(QStringView keyword, QStringView rest) {
    QString key;
    int id = 0;
    DictionaryContent::Names names;
    if (keyword == u"type") {
        QString problem = ReadNames(rest, false, &key, &id, &names);
        if (problem.isEmpty() && !m_content.DeclareType(id, names)) {
            problem = QStringLiteral("type %1 is already declared with other names").arg(id);
        }
        return problem;
    }
    if (keyword == u"part" || keyword == u"label") {
        const bool part = keyword == u"part";
        QString problem = ReadNames(rest, true, &key, &id, &names);
        if (!problem.isEmpty()) return problem;
        QHash<QString, int>& keys = part ? m_partKeys : m_labelKeys;
        const auto known = keys.constFind(key);
        // Checked before the content is touched: if "s" is already 1, a line giving it id 2 must
        // not leave a part 2 behind. Several keys may share an id as long as the names agree.
        if (known != keys.constEnd() && known.value() != id) {
            return keyword.toString() + u' ' + Quoted(key) +
                   QStringLiteral(" is already declared as %1").arg(known.value());
        }
        if (!(part ? m_content.DeclarePart(id, names) : m_content.DeclareLabel(id, names))) {
            return keyword.toString() +
                   QStringLiteral(" %1 is already declared with other names").arg(id);
        }
        // Only now, once the content has accepted the names, can entries use the key.
        keys.insert(key, id);
        return {};
    }
    if (keyword == u"dict") {
        const std::optional<int> type = PositiveId(rest);
        if (!type) return QStringLiteral("expected '@dict ID'");
        // On an error the type chosen before stays, and the entries that follow go into that one.
        if (!m_content.HasType(*type)) return QStringLiteral("type %1 is not declared").arg(*type);
        m_type = *type;
        return {};
    }
    if (keyword == u"phrase") return ReadPhrase(rest);
    if (keyword == u"rule") return ReadRule(rest);
    if (keyword == u"form") return ReadForm(rest);
    if (keyword == u"spelling") return ReadSpelling(rest);
    return QStringLiteral("unknown statement @") + keyword.toString();
}

QString SourceReader::ReadPhrase(QStringView rest) {
    const QList<QStringView> sides = rest.split(u'=');
    if (sides.size() != 2) return QStringLiteral("expected '@phrase ROMANIAN = ENGLISH'");
    const QString romanian = Simplified(sides[0]);
    const QString english = Simplified(sides[1]);
    if (romanian.isEmpty() || english.isEmpty()) return QStringLiteral("empty phrase");
    // A phrase that is already there is dropped without a message; a repeat is not treated as a
    // problem.
    m_content.AddPhrase(romanian, english);
    return {};
}

QString SourceReader::ReadRule(QStringView rest) {
    const QStringList fields = rest.toString().split(u' ', Qt::SkipEmptyParts);
    if (fields.size() != 3) return QStringLiteral("expected '@rule ro|en DERIV INF'");
    QString problem;
    const auto language = LanguageOf(fields[0], "rule", &problem);
    if (!language) return problem;
    // The split drops empty fields, so an empty ending is written as 0. Only the base's ending may
    // be empty: "@rule ro ilor 0" stores "ilor" with an empty inf.
    if (fields[1] == u"0") return QStringLiteral("a rule's ending cannot be empty");
    m_content.AddRule(*language, fields[1], fields[2] == u"0" ? QString() : fields[2]);
    return {};
}

QString SourceReader::ReadForm(QStringView rest) {
    const QStringList fields = rest.toString().split(u' ', Qt::SkipEmptyParts);
    if (fields.size() != 3) return QStringLiteral("expected '@form ro|en FORM BASE'");
    QString problem;
    const auto language = LanguageOf(fields[0], "form", &problem);
    if (!language) return problem;
    const bool romanian = *language == DictionaryWriter::Romanian;
    // AddForm would turn down such an English form without a word, and for a Romanian one with
    // diacritics it could still store the spelling without them as a form.
    if ((romanian ? ToCedilla(fields[1]) == ToCedilla(fields[2]) : fields[1] == fields[2])) {
        return QStringLiteral("form ") + Quoted(fields[1]) + QStringLiteral(" is its own base");
    }
    m_content.AddForm(*language, fields[1], fields[2]);
    return {};
}

QString SourceReader::ReadSpelling(QStringView rest) {
    const QStringList fields = rest.toString().split(u' ', Qt::SkipEmptyParts);
    if (fields.size() != 3) return QStringLiteral("expected '@spelling en BRITISH AMERICAN'");
    if (fields[0] != u"en") {
        return QStringLiteral("spelling language must be 'en', not ") + Quoted(fields[0]);
    }
    if (fields[1] == fields[2]) {
        return QStringLiteral("spelling ") + Quoted(fields[1]) +
               QStringLiteral(" is its own variant");
    }
    m_content.AddSpelling(fields[1], fields[2]);
    return {};
}

// Reads one side of an entry: "casă {s} [pop]" gives the headword "casă", the part declared as "s"
// and the label declared as "pop". It changes only *side, so a failure leaves the content as it
// was.
QString SourceReader::ReadSide(QStringView text, Side* side) const {
    const qsizetype open = text.indexOf(u'{');
    if (open < 0) return QStringLiteral("missing {PART} after ") + Quoted(text.trimmed());
    side->headword = Simplified(text.left(open));
    if (side->headword.isEmpty()) return QStringLiteral("empty headword");
    // The headword ends at the first '{' and the entry was split at '=', so it is the other
    // characters that turn up here, as when a label is put before the part: "casă [pop] {s}".
    for (const QChar c : side->headword) {
        if (kForbidden.contains(c)) {
            return QStringLiteral("headword ") + Quoted(side->headword) +
                   QStringLiteral(" holds ") + Quoted(QStringView(&c, 1));
        }
    }
    const qsizetype close = text.indexOf(u'}', open);
    if (close < 0) return QStringLiteral("missing '}'");
    const QStringView partKey = text.mid(open + 1, close - open - 1).trimmed();
    const QStringView rest = text.mid(close + 1).trimmed();
    QStringView labelKey;
    if (!rest.isEmpty()) {
        // One character cannot be both brackets, so past this test the rest is at least two long
        // and the length below is not negative.
        if (!rest.startsWith(u'[') || !rest.endsWith(u']')) {
            return QStringLiteral("unexpected ") + Quoted(rest) + QStringLiteral(" after the part");
        }
        labelKey = rest.mid(1, rest.size() - 2).trimmed();
    }
    const auto part = m_partKeys.constFind(partKey.toString());
    if (part == m_partKeys.constEnd()) {
        return QStringLiteral("part ") + Quoted(partKey) + QStringLiteral(" is not declared");
    }
    side->part = part.value();
    // Without brackets the label keeps the value Side starts with.
    if (rest.isEmpty()) return {};
    const auto label = m_labelKeys.constFind(labelKey.toString());
    if (label == m_labelKeys.constEnd()) {
        return QStringLiteral("label ") + Quoted(labelKey) + QStringLiteral(" is not declared");
    }
    side->label = label.value();
    return {};
}

QString SourceReader::ReadEntry(QStringView line) {
    const QList<QStringView> sides = line.split(u'=');
    if (sides.size() != 2) return QStringLiteral("expected 'ROMANIAN {PART} = ENGLISH {PART}'");
    Side romanian;
    Side english;
    QString problem = ReadSide(sides[0], &romanian);
    if (problem.isEmpty()) problem = ReadSide(sides[1], &english);
    if (!problem.isEmpty()) return problem;
    // Checked here and not at the start of the file, since the file may declare the type itself.
    // It also comes before the words are added: asking for a word's id stores the word, and a
    // refused line must not leave words without a sense.
    if (!m_content.HasType(m_type)) return QStringLiteral("type %1 is not declared").arg(m_type);
    DictionaryWriter::Sense sense;
    sense.romanianId = m_content.RomanianWord(romanian.headword);
    sense.englishId = m_content.EnglishWord(english.headword);
    sense.parte1 = romanian.part;
    sense.parte2 = english.part;
    sense.tipdictionar = m_type;
    sense.abreviere1 = romanian.label;
    sense.abreviere2 = english.label;
    // The same words with another part, type or label are a sense of their own; an exact repeat is
    // dropped without a message.
    m_content.AddSense(sense);
    return {};
}
