#include "lookup/TranslationDocument.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "dictionary/IdentifierScrambling.h"
#include "dictionary/SchemaNames.h"
#include "lookup/TranslationRtf.h"
#include "text/Collation.h"

namespace {

// "aşi " in code page 1250.
constexpr char kAsiPrefix[] = "a\xBAi ";

// The columns of the senses query, in its order.
enum SenseColumn { kDir, kParte1, kPartec1, kDicId, kDic, kAbreviereId, kAbreviere };

// Every sense row, duplicates included: the rows equal in all their columns are
// dropped while reading (RepeatedSense), which keeps the first of them as
// "select distinct" would, without the temporary table it builds per query.
// Rows equal in type and part keep the store's order.
std::string SensesSql(const Languages& languages) {
    const std::string s = LanguageCode(languages.source).toStdString();
    const std::string t = LanguageCode(languages.target).toStdString();
    return "select matrix.Directie" + t + " as Dir, matrix.Parte" + t + " as parte1, Parte" + t +
           ".Parte as partec1, matrix.Tipdictionar as DicId, Dtype" + t +
           ".Dictionar as Dic, matrix.Abreviere" + t + " as AbreviereID, Abreviere" + t +
           ".Abreviere as Abreviere\nfrom matrix, Parte" + t + ", Dtype" + t + ", Abreviere" + t +
           "\nwhere matrix.Directie" + s + " = ?1 and Parte" + t + ".ID = matrix.Parte" + t +
           " and Dtype" + t + ".ID = matrix.Tipdictionar and Abreviere" + t +
           ".ID = matrix.Abreviere" + t + "\norder by matrix.Tipdictionar, matrix.Parte" + t;
}

std::string TargetSql(const Languages& languages) {
    const std::string column =
        languages.target == Language::Romanian && languages.spelling != Spelling::WithI
            ? SchemaNames::HeadwordColumn(languages.spelling) + " as cuvint"
            : std::string("cuvint");
    return "select " + column + " from " + SchemaNames::Name("lista", languages.target) +
           " where Id = ?1";
}

// One value of a row's identity: its kind, its length, its bytes.
void AppendIdentity(std::string& identity, char kind, const std::string& value) {
    identity.append(1, kind).append(std::to_string(value.size())).append(1, ':').append(value);
}

// The phrases are the rows of express whose searched column (ex1 from Romanian,
// ex2 from English) begins with the headword and a blank, then those that end
// with a blank and the headword and were not found first: both are range
// searches on indexes. ?1 is the headword and a blank (U+10FFFF sorts after
// every character); ?1 and ?2 of the second bound the end keys of texts ending
// with a blank and the headword. Each lists column 0 (the searched one), then
// column 1, then the rowid.
const char* SearchedColumns(const Languages& languages) {
    return languages.target == Language::English ? "ex1, ex2" : "ex2, ex1";
}

std::string PhrasesByStartSql(const Languages& languages) {
    const std::string column = languages.target == Language::English ? "ex1" : "ex2";
    return std::string("select ") + SearchedColumns(languages) + ", rowid from express where " +
           column + " >= ?1 and " + column + " < ?1 || char(1114111) order by " + column;
}

std::string PhrasesByEndSql(const Languages& languages) {
    const std::string end = std::string("velta_end_key(") +
                            (languages.target == Language::English ? "ex1" : "ex2") + ")";
    return std::string("select ") + SearchedColumns(languages) + ", rowid from express where " +
           end + " >= ?1 and " + end + " < ?2 order by " + end;
}

struct PhraseRow {
    std::string phrase;
    std::string translation;
    std::int64_t rowid;
};

// The phrase rows in the order the document lists them: by the searched column
// under the store's collation, rows equal in it as found. From Romanian, rows
// equal in both columns are listed once.
std::vector<PhraseRow> OrderedPhrases(Statement& byStart, Statement& byEnd, bool romanianSource) {
    std::vector<PhraseRow> rows;
    std::set<std::int64_t> found;
    while (byStart.Step()) {
        rows.push_back({std::string(byStart.ColumnUtf8(0)), std::string(byStart.ColumnUtf8(1)),
                        byStart.ColumnInt(2)});
        found.insert(rows.back().rowid);
    }
    while (byEnd.Step()) {
        if (found.count(byEnd.ColumnInt(2)) != 0) continue;
        rows.push_back({std::string(byEnd.ColumnUtf8(0)), std::string(byEnd.ColumnUtf8(1)),
                        byEnd.ColumnInt(2)});
    }
    if (romanianSource) {
        std::set<std::string> seen;
        std::erase_if(rows, [&](const PhraseRow& row) {
            std::string identity;
            AppendIdentity(identity, 't', Collation::ReversedSortKey(row.phrase));
            AppendIdentity(identity, 't', Collation::ReversedSortKey(row.translation));
            return !seen.insert(std::move(identity)).second;
        });
    }
    std::stable_sort(rows.begin(), rows.end(), [](const PhraseRow& a, const PhraseRow& b) {
        return Collation::Compare(a.phrase, b.phrase) < 0;
    });
    return rows;
}

// A text's weights in reading order, three bytes each as ReversedSortKey
// writes them, so that byte order is the store's collation order.
std::string ForwardSortKey(std::string_view text) {
    const std::string reversed = Collation::ReversedSortKey(text);
    std::string key;
    key.reserve(reversed.size());
    for (std::size_t end = reversed.size(); end >= 3; end -= 3) key.append(reversed, end - 3, 3);
    return key;
}

bool AnyStartsWith(const std::vector<std::string>& sorted, const std::string& prefix) {
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), prefix);
    return found != sorted.end() && found->starts_with(prefix);
}

// A row the phrase queries find has, in its searched column, the weights of the
// headword and a blank at its start, or the end key of a blank and the headword
// at the start of its end key (the index's values, the same function of it).
// Only text compares with the first query's text bounds; the end key takes any
// value as text.
std::optional<TranslationDocument::PhraseKeys> PhraseKeysOf(Database& db,
                                                            const Languages& languages) {
    const std::string column = languages.target == Language::English ? "ex1" : "ex2";
    TranslationDocument::PhraseKeys keys;
    try {
        Statement all = db.Prepare("select " + column + " from express");
        while (all.Step()) {
            const int type = all.ColumnType(0);
            if (type == SQLITE_NULL) continue;
            const std::string_view text = all.ColumnUtf8(0);
            if (type == SQLITE_TEXT) keys.starts.push_back(ForwardSortKey(text));
            keys.ends.push_back(Collation::ReversedSortKey(text));
        }
    } catch (const DatabaseError&) {
        // The queries then run for every document, and meet what is wrong themselves.
        return std::nullopt;
    }
    std::sort(keys.starts.begin(), keys.starts.end());
    std::sort(keys.ends.begin(), keys.ends.end());
    return keys;
}

Statement& Prepared(Database& db, std::optional<Statement>& statement,
                    std::string (*sql)(const Languages&), const Languages& languages) {
    if (!statement) statement.emplace(db.Prepare(sql(languages)));
    return statement->Reset();
}

bool IsAscii(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// A column read as text, in UTF-8 as a QString of it would give it back.
std::string TextOf(const Statement& row, int column) {
    const std::string_view utf8 = row.ColumnUtf8(column);
    if (IsAscii(utf8)) return std::string(utf8);
    return row.ColumnText(column).toStdString();
}

// The storage types of a sense row's columns, taken before any is read as text
// (which may change what the engine reports).
using ColumnTypes = std::array<int, kAbreviere + 1>;

ColumnTypes TypesOf(const Statement& row) {
    ColumnTypes types{};
    for (int c = 0; c <= kAbreviere; ++c) types[c] = row.ColumnType(c);
    return types;
}

// A column read as a whole number: null is 0, text must hold one.
std::int64_t WholeNumber(const Statement& row, const ColumnTypes& types, int column) {
    switch (types[column]) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return row.ColumnInt(column);
        default:
            break;
    }
    const QString text = row.ColumnText(column);
    bool ok = false;
    const std::int64_t value = text.trimmed().toLongLong(&ok);
    if (!ok) throw DatabaseError("'" + text.toStdString() + "' is not a valid integer");
    return value;
}

// The target word's Id: the unscrambled identifier, a decimal whole number as
// the target query compares it with Id.
std::int64_t TargetId(const Statement& row) {
    const std::string_view scrambled = row.ColumnUtf8(kDir);
    if (!scrambled.empty() && scrambled.size() <= 18 && IsAscii(scrambled)) {
        const QByteArray digits =
            DecodeText(QByteArray(scrambled.data(), static_cast<qsizetype>(scrambled.size())));
        std::int64_t id = 0;
        bool plain = true;
        for (const char c : digits) {
            plain = plain && c >= '0' && c <= '9';
            id = id * 10 + (c - '0');
        }
        if (plain) return id;
    }
    const QString decoded = QString::fromLatin1(DecodeText(row.ColumnText(kDir).toLatin1()));
    bool ok = false;
    const std::int64_t id = decoded.toLongLong(&ok);
    if (!ok || decoded.trimmed() != decoded) {
        throw DatabaseError("Data type mismatch in criteria expression: '" + decoded.toStdString() +
                            "'");
    }
    return id;
}

// A sense row's identity as "select distinct" compares it: the identifier under
// the store's collation, the ids as stored. The names joined in are fixed by the
// ids, so they need no place in it.
std::string SenseIdentity(const Statement& row, const ColumnTypes& types) {
    std::string identity;
    for (const int column : {kParte1, kDicId, kAbreviereId, kDir}) {
        const std::string_view value = row.ColumnUtf8(column);
        AppendIdentity(identity, static_cast<char>('0' + types[column]),
                       column == kDir ? Collation::ReversedSortKey(value) : std::string(value));
    }
    return identity;
}

}  // namespace

std::optional<QByteArray> TranslationDocument::Build(const WordPositioner& entry,
                                                     const Languages& languages) {
    Queries& queries =
        m_queries[std::make_tuple(languages.source, languages.target, languages.spelling)];
    TranslationRtf doc(m_buffer);

    Statement& senses = Prepared(m_db, queries.senses, SensesSql, languages);
    const QByteArray scrambled = EncodeText(entry.CurrentId().toLatin1());
    senses.Bind(1, std::string_view(scrambled.constData(), scrambled.size()));
    bool row = senses.Step();

    const QString headword = entry.CurrentHeadword();
    doc.Heading(headword);
    if (!row) return std::nullopt;

    const bool targetRomanian = languages.target == Language::Romanian;
    const QByteArray verbPrefix = languages.VerbPrefix().toLatin1();
    bool headingWritten[4] = {false, false, false, false};
    std::string lastPart;
    std::set<std::string> seen;
    for (; row; row = senses.Step()) {
        const ColumnTypes types = TypesOf(senses);
        if (!seen.insert(SenseIdentity(senses, types)).second) continue;
        const std::int64_t currentTargetId = TargetId(senses);
        Statement& target = Prepared(m_db, queries.target, TargetSql, languages);
        target.Bind(1, currentTargetId);
        const std::string_view targetWord = target.Step() ? target.ColumnUtf8(0) : "";

        try {
            const std::int64_t dicId = WholeNumber(senses, types, kDicId);
            if (dicId >= 1 && dicId <= 4 && !headingWritten[dicId - 1]) {
                doc.DictionaryHeading(static_cast<int>(dicId), senses.ColumnUtf8(kDic));
                headingWritten[dicId - 1] = true;
            }
            std::string part = TextOf(senses, kParte1);
            if (part != lastPart && part > "0") {
                doc.PartHeading(senses.ColumnUtf8(kPartec1));
                lastPart = std::move(part);
            }
            const std::int64_t partId = WholeNumber(senses, types, kParte1);
            if (partId == 2 || partId == 9) {
                doc.Prefix(std::string_view(verbPrefix.constData(), verbPrefix.size()));
            } else if (targetRomanian && partId == 10) {
                doc.Prefix(kAsiPrefix);
            } else if (targetRomanian && partId == 8) {
                doc.Prefix("a se ");
            }
            doc.Target(targetWord);
            if (WholeNumber(senses, types, kAbreviereId) > 0)
                doc.Label(senses.ColumnUtf8(kAbreviere));
            doc.Separator();
        } catch (const DatabaseError&) {
            // A sense that cannot be formatted is skipped; what it wrote stays.
        }
    }

    const QByteArray startText = (headword + u' ').toUtf8();
    const QByteArray endText = (u' ' + headword).toUtf8();
    const std::string endKeyLow =
        Collation::ReversedSortKey(std::string_view(endText.constData(), endText.size()));
    doc.PhraseSection();
    if (m_readPhraseKeys && !queries.phraseKeysRead) {
        queries.phraseKeys = PhraseKeysOf(m_db, languages);
        queries.phraseKeysRead = true;
    }
    if (queries.phraseKeys &&
        !queries.phraseKeys->MayHold(
            ForwardSortKey(std::string_view(startText.constData(), startText.size())), endKeyLow)) {
        return doc.Finish();
    }
    Statement& byStart = Prepared(m_db, queries.phrasesByStart, PhrasesByStartSql, languages);
    byStart.Bind(1, std::string_view(startText.constData(), startText.size()));
    Statement& byEnd = Prepared(m_db, queries.phrasesByEnd, PhrasesByEndSql, languages);
    byEnd.BindBlob(1, endKeyLow).BindBlob(2, Collation::KeyRangeEnd(endKeyLow));
    for (const PhraseRow& row : OrderedPhrases(byStart, byEnd, !targetRomanian)) {
        doc.Phrase(row.phrase, row.translation);
    }
    return doc.Finish();
}

bool TranslationDocument::PhraseKeys::MayHold(const std::string& startKey,
                                              const std::string& endKey) const {
    return AnyStartsWith(starts, startKey) || AnyStartsWith(ends, endKey);
}
