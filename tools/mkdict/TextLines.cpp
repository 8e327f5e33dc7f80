#include "TextLines.h"

#include <QStringDecoder>

#include "dictionary/TextLimits.h"
#include "text/VisibleText.h"

namespace {

qsizetype CodePoints(QStringView text) {
    qsizetype count = 0;
    for (const QChar ch : text) count += !ch.isLowSurrogate();
    return count;
}

// Control characters have no place in a headword or a sense; a tab separates fields.
bool DropControlCharacters(QString& line) {
    const qsizetype before = line.size();
    line.removeIf([](QChar ch) { return ch != u'\t' && IsControlCharacter(ch.unicode()); });
    return line.size() != before;
}

}  // namespace

qsizetype ForEachLine(const QString& file, const QByteArray& bytes, BuildLog& log,
                      const std::function<void(qsizetype, QStringView)>& handle,
                      qsizetype linesBefore) {
    const QString tooLong = QStringLiteral("longer than %1 characters").arg(kMaxTextCharacters);
    qsizetype start = 0;
    qsizetype number = linesBefore;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        qsizetype length = end - start;
        if (length > 0 && bytes[end - 1] == '\r') --length;
        log.CountLine();
        ++number;
        // A headword or a sense is part of a line: a line over the limit holds one
        // over it. Four bytes a character at most: longer is not even decoded.
        if (static_cast<std::size_t>(length) > 4 * kMaxTextCharacters) {
            log.SkipLine(file, number, tooLong);
        } else {
            QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            QString line = decode(QByteArrayView(bytes.constData() + start, length));
            if (decode.hasError()) {
                log.SkipLine(file, number, QStringLiteral("not valid UTF-8"));
            } else if (static_cast<std::size_t>(CodePoints(line)) > kMaxTextCharacters) {
                log.SkipLine(file, number, tooLong);
            } else {
                if (DropControlCharacters(line)) {
                    log.Note(file, number, QStringLiteral("control characters dropped"));
                }
                handle(number, line);
            }
        }
        const qsizetype next = std::min(end + 1, bytes.size());
        log.Advance(next - start);
        start = next;
    }
    return number;
}

QString Simplified(QStringView text) { return text.toString().simplified(); }
