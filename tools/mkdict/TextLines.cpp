#include "TextLines.h"

#include <QStringDecoder>

void ForEachLine(const QString& file, const QByteArray& bytes, BuildLog& log,
                 const std::function<void(qsizetype, QStringView)>& handle) {
    qsizetype start = 0;
    qsizetype number = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        qsizetype length = end - start;
        if (length > 0 && bytes[end - 1] == '\r') --length;
        QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString line = decode(QByteArrayView(bytes.constData() + start, length));
        log.CountLine();
        ++number;
        if (decode.hasError()) {
            log.SkipLine(file, number, QStringLiteral("not valid UTF-8"));
        } else {
            handle(number, line);
        }
        const qsizetype next = std::min(end + 1, bytes.size());
        log.Advance(next - start);
        start = next;
    }
}

QString Simplified(QStringView text) { return text.toString().simplified(); }
