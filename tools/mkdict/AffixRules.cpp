/*
 * Extracts the suffix rules from an affix file in Hunspell's format. The bytes are first brought
 * to UTF-8 according to the file's SET line, then read line by line, keeping what SFX lines add
 * and strip. A character set that is unknown or does not convert ends the reading with no value,
 * while a malformed SFX line is logged and skipped.
 */
#include "AffixRules.h"

#include <iconv.h>

#include <QRegularExpression>
#include <QStringList>

#include "TextLines.h"

namespace {

// The SET line's value, or "" when the file has none.
QByteArray DeclaredSet(const QByteArray& bytes) {
    // The first SET line decides. simplified() also removes a trailing '\r' and doubled blanks, so
    // "SET  UTF-8\r" gives "UTF-8".
    for (const QByteArray& line : bytes.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && fields[0] == "SET") return fields[1];
    }
    return {};
}

// The iconv name of an ISO8859-n set ("ISO8859-2", "ISO-8859-2"), or "".
QByteArray IsoName(const QByteArray& set) {
    // Case and the first dash are optional: "iso8859-2" becomes "ISO-8859-2". Other names, such as
    // "KOI8-R", give an empty result, which the caller reports as unsupported.
    static const QRegularExpression iso(QStringLiteral("^ISO-?8859-([0-9]{1,2})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = iso.match(QString::fromLatin1(set));
    if (!match.hasMatch()) return {};
    return "ISO-8859-" + match.captured(1).toLatin1();
}

std::optional<QByteArray> ToUtf8(const QByteArray& bytes, const QByteArray& from) {
    iconv_t cd = iconv_open("UTF-8", from.constData());
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open reports failure so.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // Every 8-bit character takes at most three bytes in UTF-8.
    QByteArray out(bytes.size() * 3, '\0');
    // iconv's signature wants a non-const pointer; it advances the pointer and does not write to
    // the input.
    char* in = const_cast<char*>(bytes.constData());
    std::size_t inLeft = static_cast<std::size_t>(bytes.size());
    char* to = out.data();
    std::size_t outLeft = static_cast<std::size_t>(out.size());
    const std::size_t rc = iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    // A byte with no meaning in the source set fails the whole conversion, so no partly converted
    // text is returned.
    if (rc == static_cast<std::size_t>(-1)) return std::nullopt;
    // outLeft is the unused tail. Ten bytes, two of which need two bytes each in UTF-8, get a
    // buffer of 30, leave 18 and give 12.
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

bool IsNumber(const QString& text) {
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

// Drops the flags after a slash and turns "0", the format's sign for nothing, into an empty
// string: "ului/AB" gives "ului".
QString Affix(const QString& field) {
    const QString affix = field.section(u'/', 0, 0);
    return affix == u"0" ? QString() : affix;
}

}  // namespace

std::optional<std::vector<SuffixRule>> ReadSuffixRules(const QString& fileName,
                                                       const QByteArray& bytes, BuildLog& log) {
    const QByteArray set = DeclaredSet(bytes);
    QByteArray utf8 = bytes;
    if (set.compare("UTF-8", Qt::CaseInsensitive) != 0) {
        // A file without a SET line is read as ISO-8859-1.
        const QByteArray iso = set.isEmpty() ? QByteArray("ISO-8859-1") : IsoName(set);
        if (iso.isEmpty()) {
            log.Error(fileName + QStringLiteral(": character set ") + QString::fromLatin1(set) +
                      QStringLiteral(" is not supported (UTF-8 or ISO8859-n)"));
            return std::nullopt;
        }
        const std::optional<QByteArray> converted = ToUtf8(bytes, iso);
        if (!converted) {
            log.Error(fileName + QStringLiteral(": cannot convert from ") +
                      QString::fromLatin1(iso));
            return std::nullopt;
        }
        utf8 = *converted;
    }

    std::vector<SuffixRule> rules;
    ForEachLine(fileName, utf8, log, [&](qsizetype number, QStringView line) {
        const QStringList fields = line.toString().simplified().split(u' ', Qt::SkipEmptyParts);
        if (fields.isEmpty() || fields[0] != u"SFX") return;
        // "SFX A Y 12" opens a group and is no rule. A rule without its condition also has four
        // fields, but "SFX A y ies" fails both tests: the lower-case y and the missing number.
        const bool header =
            fields.size() == 4 && (fields[2] == u"Y" || fields[2] == u"N") && IsNumber(fields[3]);
        if (header) return;
        // The condition does not matter here, and some files leave it out.
        if (fields.size() < 4) {
            log.SkipLine(fileName, number,
                         QStringLiteral("expected 'SFX FLAG STRIP ADD CONDITION'"));
            return;
        }
        // The added text comes first here, the reverse of the file's order: "SFX A y ies ." gives
        // "ies", then "y".
        SuffixRule rule{Affix(fields[3]), Affix(fields[2])};
        // A rule with an empty deriv is left out without a log entry.
        if (!rule.deriv.isEmpty()) rules.push_back(std::move(rule));
    });
    return rules;
}
