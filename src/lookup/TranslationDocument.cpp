#include "lookup/TranslationDocument.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <vector>

#include "dictionary/IdentifierScrambling.h"
#include "dictionary/SchemaNames.h"
#include "lookup/SenseNames.h"
#include "lookup/TranslationOneLine.h"
#include "lookup/TranslationRtf.h"
#include "text/Collation.h"

namespace {

// "aşi " in code page 1250.
constexpr char kAsiPrefix[] = "a\xBAi ";

// Every sense row, duplicates included: the rows equal in all their columns are
// dropped while reading (RepeatedSense), which keeps the first of them as
// "select distinct" would, without the temporary table it builds per query.
// Rows equal in type and part keep the store's order (the identifier index's).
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

// The same rows before the join, through the same index in the same order; the
// names then come from memory.
std::string MatrixSensesSql(const Languages& languages) {
    const std::string s = LanguageCode(languages.source).toStdString();
    const std::string t = LanguageCode(languages.target).toStdString();
    return "select matrix.Directie" + t + " as Dir, matrix.Parte" + t +
           " as parte1, matrix.Tipdictionar as DicId, matrix.Abreviere" + t +
           " as AbreviereID\nfrom matrix\nwhere matrix.Directie" + s +
           " = ?1\norder by matrix.Tipdictionar, matrix.Parte" + t;
}

// A sense's values: matrix's own columns, then the names its ids stand for.
enum SenseValue { kDir, kPart, kType, kLabel };

// Where a senses query has each value; a name's column is -1 when it comes from memory.
struct SenseLayout {
    std::array<int, 4> columns;
    std::array<int, 4> nameColumns;
};
constexpr SenseLayout kJoinedLayout{{0, 1, 3, 5}, {-1, 2, 4, 6}};
constexpr SenseLayout kMatrixLayout{{0, 1, 2, 3}, {-1, -1, -1, -1}};

std::string TargetSql(const Languages& languages) {
    const std::string column =
        languages.target == Language::Romanian && languages.spelling != Spelling::WithI
            ? SchemaNames::HeadwordColumn(languages.spelling) + " as cuvint"
            : std::string("cuvint");
    return "select " + column + " from " + SchemaNames::Name("lista", languages.target) +
           " where Id = ?1";
}

// A whole number's decimal text, as the engine writes it, in the caller's buffer.
using DecimalBuffer = std::array<char, 24>;

template <typename Number>
std::string_view Decimal(DecimalBuffer& buffer, Number number) {
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    return std::string_view(buffer.data(), static_cast<std::size_t>(end.ptr - buffer.data()));
}

// One value of a row's identity: its kind, its length, its bytes.
void AppendIdentity(std::string& identity, char kind, std::string_view value) {
    DecimalBuffer length;
    identity.append(1, kind).append(Decimal(length, value.size())).append(1, ':').append(value);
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
    std::string key;
    Collation::AssignSortKey(key, text);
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

// A sense row's storage types, taken before any value is read as text (which
// may change what the engine reports), and its ids that are stored as whole numbers.
struct SenseValues {
    std::array<int, 4> types{};
    std::array<std::int64_t, 4> numbers{};

    SenseValues(const Statement& row, const SenseLayout& layout) {
        for (int value = kDir; value <= kLabel; ++value) {
            types[value] = row.ColumnType(layout.columns[value]);
            if (value != kDir && types[value] == SQLITE_INTEGER) {
                numbers[value] = row.ColumnInt(layout.columns[value]);
            }
        }
    }
};

// A value read as a whole number: null is 0, text must hold one.
std::int64_t WholeNumber(const Statement& row, const SenseLayout& layout, const SenseValues& values,
                         SenseValue value) {
    switch (values.types[value]) {
        case SQLITE_NULL:
            return 0;
        case SQLITE_INTEGER:
            return values.numbers[value];
        default:
            break;
    }
    const QString text = row.ColumnText(layout.columns[value]);
    bool ok = false;
    const std::int64_t number = text.trimmed().toLongLong(&ok);
    if (!ok) throw DatabaseError("'" + text.toStdString() + "' is not a valid integer");
    return number;
}

// The name a sense's id stands for: its joined column, or the table read into
// memory (its id then a whole number).
std::string_view NameOf(const Statement& row, const SenseLayout& layout, const SenseNames* names,
                        const SenseValues& values, SenseValue value) {
    const int column = layout.nameColumns[value];
    if (column >= 0) return row.ColumnUtf8(column);
    const SenseNames::Table& table = value == kPart   ? names->parts
                                     : value == kType ? names->types
                                                      : names->labels;
    return table.Name(values.numbers[value]);
}

// The part's id as text: a whole number as the engine writes it, anything else as read.
std::string PartText(const Statement& row, const SenseLayout& layout, const SenseValues& values) {
    if (values.types[kPart] != SQLITE_INTEGER) return TextOf(row, layout.columns[kPart]);
    DecimalBuffer digits;
    return std::string(Decimal(digits, values.numbers[kPart]));
}

// What the join does with a row read from matrix alone: keeps it when its three
// ids are whole numbers each with a name, drops it when one has none. Any other
// stored id is left to the join itself.
enum class JoinedRow { Kept, Dropped, LeftToTheJoin };

JoinedRow JoinOf(const SenseValues& values, const SenseNames& names) {
    for (const SenseValue value : {kPart, kType, kLabel}) {
        if (values.types[value] != SQLITE_INTEGER) return JoinedRow::LeftToTheJoin;
    }
    const bool named = names.parts.Contains(values.numbers[kPart]) &&
                       names.types.Contains(values.numbers[kType]) &&
                       names.labels.Contains(values.numbers[kLabel]);
    return named ? JoinedRow::Kept : JoinedRow::Dropped;
}

// The target word's Id: the unscrambled identifier, a decimal whole number as
// the target query compares it with Id.
std::int64_t TargetId(const Statement& row, int column) {
    const std::string_view scrambled = row.ColumnUtf8(column);
    if (!scrambled.empty() && scrambled.size() <= 18 && IsAscii(scrambled)) {
        char digits[18];
        std::copy(scrambled.begin(), scrambled.end(), digits);
        EncodeBytes(std::span<char>(digits, scrambled.size()));  // its own inverse
        std::int64_t id = 0;
        bool plain = true;
        for (std::size_t i = 0; plain && i < scrambled.size(); ++i) {
            plain = digits[i] >= '0' && digits[i] <= '9';
            id = id * 10 + (digits[i] - '0');
        }
        if (plain) return id;
    }
    const QString decoded = QString::fromLatin1(DecodeText(row.ColumnText(column).toLatin1()));
    bool ok = false;
    const std::int64_t id = decoded.toLongLong(&ok);
    if (!ok || decoded.trimmed() != decoded) {
        throw DatabaseError("Data type mismatch in criteria expression: '" + decoded.toStdString() +
                            "'");
    }
    return id;
}

// A sense row's identity as "select distinct" compares it: the identifier under
// the store's collation, the ids as stored (a whole number as the engine writes
// it as text). The names joined in are fixed by the ids, so they need no place in it.
void AssignSenseIdentity(std::string& identity, const Statement& row, const SenseLayout& layout,
                         const SenseValues& values) {
    identity.clear();
    for (const SenseValue value : {kPart, kType, kLabel}) {
        const char kind = static_cast<char>('0' + values.types[value]);
        if (values.types[value] == SQLITE_INTEGER) {
            DecimalBuffer digits;
            AppendIdentity(identity, kind, Decimal(digits, values.numbers[value]));
        } else {
            AppendIdentity(identity, kind, row.ColumnUtf8(layout.columns[value]));
        }
    }
    AppendIdentity(identity, static_cast<char>('0' + values.types[kDir]),
                   Collation::ReversedSortKey(row.ColumnUtf8(layout.columns[kDir])));
}

// The identifier's bytes as the index holds them: each character's Latin-1 byte, scrambled.
std::string ScrambledId(const QString& id) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(id.size()));
    for (const QChar c : id)
        bytes.push_back(c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : '?');
    EncodeBytes(bytes);
    return bytes;
}

enum class Senses { None, Written, LeftToTheJoin };

// The senses of the current entry, from a senses query bound to its identifier;
// with names in memory, LeftToTheJoin as soon as a row needs the join itself.
Senses WriteSenses(TranslationWriter& doc, Statement& senses, const SenseLayout& layout,
                   const SenseNames* names, Database& db, std::optional<Statement>& target,
                   const Languages& languages) {
    const bool targetRomanian = languages.target == Language::Romanian;
    bool anySense = false;
    bool headingWritten[4] = {false, false, false, false};
    std::string lastPart;
    std::set<std::string> seen;
    std::string identity;
    while (senses.Step()) {
        const SenseValues values(senses, layout);
        if (names) {
            const JoinedRow joined = JoinOf(values, *names);
            if (joined == JoinedRow::LeftToTheJoin) return Senses::LeftToTheJoin;
            if (joined == JoinedRow::Dropped) continue;
        }
        anySense = true;
        AssignSenseIdentity(identity, senses, layout, values);
        if (!seen.insert(identity).second) continue;
        const std::int64_t currentTargetId = TargetId(senses, layout.columns[kDir]);
        Statement& targetQuery = Prepared(db, target, TargetSql, languages);
        targetQuery.Bind(1, currentTargetId);
        const std::string_view targetWord = targetQuery.Step() ? targetQuery.ColumnUtf8(0) : "";

        try {
            const std::int64_t dicId = WholeNumber(senses, layout, values, kType);
            if (dicId >= 1 && dicId <= 4 && !headingWritten[dicId - 1]) {
                doc.DictionaryHeading(static_cast<int>(dicId),
                                      NameOf(senses, layout, names, values, kType));
                headingWritten[dicId - 1] = true;
            }
            std::string part = PartText(senses, layout, values);
            if (part != lastPart && part > "0") {
                doc.PartHeading(NameOf(senses, layout, names, values, kPart));
                lastPart = std::move(part);
            }
            const std::int64_t partId = WholeNumber(senses, layout, values, kPart);
            if (partId == 2 || partId == 9) {
                const QByteArray verbPrefix = languages.VerbPrefix().toLatin1();
                doc.Prefix(std::string_view(verbPrefix.constData(), verbPrefix.size()));
            } else if (targetRomanian && partId == 10) {
                doc.Prefix(kAsiPrefix);
            } else if (targetRomanian && partId == 8) {
                doc.Prefix("a se ");
            }
            doc.Target(targetWord);
            if (WholeNumber(senses, layout, values, kLabel) > 0)
                doc.Label(NameOf(senses, layout, names, values, kLabel));
            doc.Separator();
        } catch (const DatabaseError&) {
            // A sense that cannot be formatted is skipped; what it wrote stays.
        }
    }
    return anySense ? Senses::Written : Senses::None;
}

}  // namespace

std::optional<QByteArray> TranslationDocument::Build(const WordPositioner& entry,
                                                     const Languages& languages) {
    Queries& queries =
        m_queries[std::make_tuple(languages.source, languages.target, languages.spelling)];
    if (m_readSenseNames && !queries.senseNamesRead) {
        queries.senseNames = SenseNames::Read(m_db, languages.target);
        queries.senseNamesRead = true;
    }
    const std::string scrambled = ScrambledId(entry.CurrentId());
    const QString headword = entry.CurrentHeadword();
    TranslationWriter* doc = nullptr;
    // From the heading on, in the form asked for.
    const auto start = [&]() -> TranslationWriter& {
        doc = m_oneLine ? static_cast<TranslationWriter*>(&m_line.emplace(m_lineBuffers))
                        : &m_rtf.emplace(m_buffer);
        doc->Heading(headword);
        return *doc;
    };
    Senses senses = Senses::LeftToTheJoin;
    if (queries.senseNames) {
        Statement& matrix = Prepared(m_db, queries.matrixSenses, MatrixSensesSql, languages);
        matrix.Bind(1, scrambled);
        senses = WriteSenses(start(), matrix, kMatrixLayout, &*queries.senseNames, m_db,
                             queries.target, languages);
    }
    if (senses == Senses::LeftToTheJoin) {
        // From the heading on, again if begun from matrix alone.
        Statement& joined = Prepared(m_db, queries.senses, SensesSql, languages);
        joined.Bind(1, scrambled);
        senses =
            WriteSenses(start(), joined, kJoinedLayout, nullptr, m_db, queries.target, languages);
    }
    if (senses == Senses::None) return std::nullopt;

    const bool targetRomanian = languages.target == Language::Romanian;
    // The headword between two blanks: the texts a phrase ends with and begins with.
    const QByteArray utf8 = headword.toUtf8();
    m_blankedHeadword.assign(1, ' ').append(utf8.constData(), utf8.size()).push_back(' ');
    const std::string_view blanked = m_blankedHeadword;
    const std::string_view startText = blanked.substr(1);
    const std::string_view endText = blanked.substr(0, blanked.size() - 1);
    const std::string endKeyLow = Collation::ReversedSortKey(endText);
    doc->PhraseSection();
    if (m_readPhraseKeys && !queries.phraseKeysRead) {
        queries.phraseKeys = PhraseKeysOf(m_db, languages);
        queries.phraseKeysRead = true;
    }
    if (queries.phraseKeys) {
        Collation::AssignSortKey(m_startKey, startText);
        if (!queries.phraseKeys->MayHold(m_startKey, endKeyLow)) return doc->Finish();
    }
    Statement& byStart = Prepared(m_db, queries.phrasesByStart, PhrasesByStartSql, languages);
    byStart.Bind(1, startText);
    Statement& byEnd = Prepared(m_db, queries.phrasesByEnd, PhrasesByEndSql, languages);
    byEnd.BindBlob(1, endKeyLow).BindBlob(2, Collation::KeyRangeEnd(endKeyLow));
    for (const PhraseRow& row : OrderedPhrases(byStart, byEnd, !targetRomanian)) {
        doc->Phrase(row.phrase, row.translation);
    }
    return doc->Finish();
}

bool TranslationDocument::PhraseKeys::MayHold(const std::string& startKey,
                                              const std::string& endKey) const {
    return AnyStartsWith(starts, startKey) || AnyStartsWith(ends, endKey);
}
