#include "lookup/TranslationDocument.h"

#include "dictionary/IdentifierScrambling.h"
#include "dictionary/QueryResult.h"
#include "dictionary/SchemaNames.h"
#include "text/CodePage.h"
#include "text/Collation.h"

namespace {

constexpr char kHeader[] =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fswiss\\fcharset204{\\*\\fname "
    "Arial;}Arial;}{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fswiss\\fcharset238{\\*\\fname "
    "Arial;}Arial;}}{\\colortbl "
    ";\\red0\\green0\\blue0;\\red0\\green128\\blue0;\\red255\\green0\\blue255;"
    "\\red0\\green0\\blue255;\\red0\\green128\\blue128;\\red0\\green0\\blue128;}";

// "aşi " in code page 1250.
constexpr char kAsiPrefix[] = "a\xBAi ";

std::string SensesSql(const QString& s, const QString& t) {
    const QString sql = QStringLiteral(
        "select distinct matrix.Directie%2 as Dir, matrix.Parte%2 as parte1, "
        "Parte%2.Parte as partec1, matrix.Tipdictionar as DicId, Dtype%2.Dictionar as Dic, "
        "matrix.Abreviere%2 as AbreviereID, Abreviere%2.Abreviere as Abreviere\n"
        "from matrix, Parte%2, Dtype%2, Abreviere%2\n"
        "where matrix.Directie%1 = ?1 and Parte%2.ID = matrix.Parte%2 and "
        "Dtype%2.ID = matrix.Tipdictionar and Abreviere%2.ID = matrix.Abreviere%2\n"
        "order by matrix.Tipdictionar, matrix.Parte%2");
    return sql.arg(SchemaNames::CheckedCode("lista", s), SchemaNames::CheckedCode("Parte", t))
        .toStdString();
}

std::string TargetSql(const Languages& languages) {
    const QString& t = languages.tranlang;
    const QString column =
        t == QLatin1String("1") && !languages.dia.isEmpty()
            ? SchemaNames::HeadwordColumn(languages.dia) + QStringLiteral(" as cuvint")
            : QStringLiteral("cuvint");
    return (QStringLiteral("select ") + column + QStringLiteral(" from ") +
            SchemaNames::Name("lista", t) + QStringLiteral(" where Id = ?1"))
        .toStdString();
}

std::string PhraseSql(const QString& t) {
    // Romanian source searches ex1 and keeps distinct rows; English source
    // searches ex2, keeps duplicates, and shows it first. Both tests are range
    // searches on indexes: ?1 is the headword and a blank (U+10FFFF sorts after
    // every character), ?2 and ?3 bound the end keys of texts ending with a
    // blank and the headword.
    const bool romanianSource = SchemaNames::CheckedCode("lista", t) == QLatin1String("2");
    const std::string column = romanianSource ? "ex1" : "ex2";
    const std::string end = "velta_end_key(" + column + ")";
    return std::string(romanianSource ? "select distinct * from express\n"
                                      : "select ex2, ex1 from express\n") +
           "where (" + column + " >= ?1 and " + column + " < ?1 || char(1114111))" + " or (" + end +
           " >= ?2 and " + end + " < ?3)\n" + "order by 1 asc";
}

// A decimal whole number, as the target query compares it with Id.
std::int64_t TargetId(const QString& decoded) {
    bool ok = false;
    const std::int64_t id = decoded.toLongLong(&ok);
    if (!ok || decoded.trimmed() != decoded) {
        throw DatabaseError("Data type mismatch in criteria expression: '" + decoded.toStdString() +
                            "'");
    }
    return id;
}

void EndParagraph(QByteArray& doc) {
    if (!doc.endsWith("par")) doc.append("\\par");
}

}  // namespace

std::optional<QByteArray> TranslationDocument::Build(const WordPositioner& entry,
                                                     const Languages& languages,
                                                     const QString& verbPrefix) {
    const QString& t = languages.tranlang;
    QByteArray doc(kHeader);

    Statement& senses = m_statements.Get(SensesSql(languages.limba, t));
    const QByteArray scrambled = EncodeText(entry.CurrentId().toLatin1());
    senses.Bind(1, std::string_view(scrambled.constData(), scrambled.size()));
    QueryResult sense(senses);

    const QString headword = entry.CurrentHeadword();
    doc.append("\\lang1048\\cf1\\f2\\b\\ ")
        .append(ToRtfCp1250(headword))
        .append("\\cf0\\b0\\par\\par");
    if (sense.Eof()) return std::nullopt;

    const std::string targetSql = TargetSql(languages);
    bool headingWritten[4] = {false, false, false, false};
    QByteArray lastPart;
    for (; !sense.Eof(); sense.Next()) {
        const std::int64_t currentTargetId =
            TargetId(QString::fromLatin1(DecodeText(sense.Text(QStringLiteral("dir")).toLatin1())));
        Statement& target = m_statements.Get(targetSql);
        target.Bind(1, currentTargetId);
        const QString targetWord = target.Step() ? target.ColumnText(0) : QString();
        target.Reset();

        try {
            const std::int64_t dicId = sense.Integer(QStringLiteral("dicid"));
            if (dicId >= 1 && dicId <= 4 && !headingWritten[dicId - 1]) {
                EndParagraph(doc);
                doc.append("\\li100\\lang1048\\cf")
                    .append(QByteArray::number(dicId))
                    .append("\\i\\lang1033\\f2\\lang1048\\fs20\\b ")
                    .append(ToRtfCp1250(sense.Text(QStringLiteral("dic"))))
                    .append(" \\fs22\\i0\\b0\\cf0\\par");
                headingWritten[dicId - 1] = true;
            }
            const QByteArray part = sense.Text(QStringLiteral("parte1")).toUtf8();
            if (part != lastPart && part > QByteArray("0")) {
                EndParagraph(doc);
                doc.append("\\li200\\lang1048\\cf6\\i\\lang1033\\f2\\lang1048\\fs20\\b ")
                    .append(ToRtfCp1250(sense.Text(QStringLiteral("partec1"))))
                    .append(" \\fs22\\i0\\b0\\cf0")
                    .append("\\par");
                lastPart = part;
            }
            const std::int64_t partId = sense.Integer(QStringLiteral("parte1"));
            QByteArray prefix;
            if (partId == 2 || partId == 9) {
                prefix = ToRtfCp1250(verbPrefix);
            } else if (t == QLatin1String("1") && partId == 10) {
                prefix = kAsiPrefix;
            } else if (t == QLatin1String("1") && partId == 8) {
                prefix = "a se ";
            }
            if (!prefix.isEmpty()) {
                doc.append("\\lang1048\\cf1\\lang1033\\f2").append(prefix).append("\\cf0\\b0");
            }
            doc.append("\\li300\\lang1048\\cf1\\lang1033\\f2").append(ToRtfCp1250(targetWord));
            if (sense.Integer(QStringLiteral("Abreviereid")) > 0) {
                doc.append("\\lang1048\\cf2\\i\\lang1033\\f2\\lang1048\\fs18\\ (")
                    .append(ToRtfCp1250(sense.Text(QStringLiteral("Abreviere"))))
                    .append(" ) \\fs22\\cf0\\i0");
            }
            doc.append("\\b\\;  \\cf0\\b0");
        } catch (const DatabaseError&) {
            // A sense that cannot be formatted is skipped; what it wrote stays.
        }
    }

    Statement& phrases = m_statements.Get(PhraseSql(t));
    const QByteArray endKey = (u' ' + headword).toUtf8();
    const std::string endKeyLow =
        Collation::ReversedSortKey(std::string_view(endKey.constData(), endKey.size()));
    phrases.Bind(1, headword + u' ')
        .BindBlob(2, endKeyLow)
        .BindBlob(3, Collation::KeyRangeEnd(endKeyLow));
    doc.append(" \\par\\par");
    while (phrases.Step()) {
        doc.append("\\lang1048\\cf6\\f2\\b\\ ")
            .append(ToRtfCp1250(phrases.ColumnText(0)))
            .append("\\cf0\\b0\\lang1048\\cf6\\lang1033\\f2\\ - ")
            .append(ToRtfCp1250(phrases.ColumnText(1)))
            .append("\\cf0\\b0\\par");
    }
    doc.append(" \\par}");
    return doc;
}
