/*
 * Flattens a parsed RTF document into lines of text. The one-line form builds on the multi-line
 * one: it splits that result again, trims each line and joins what is left.
 */
#include "text/RtfPlainText.h"

#include <QStringList>
#include <algorithm>

#include "text/RtfReader.h"
#include "text/VisibleText.h"

namespace {

// Bounds what a huge \li costs: past a screen width the indent says nothing more.
constexpr int kMaxIndent = 64;

QStringView TrimEnd(QStringView line) {
    while (!line.isEmpty() && (line.back() == u' ' || line.back() == u'\t')) line.chop(1);
    return line;
}

}  // namespace

QString RtfPlainText(const RtfDocument& document) {
    QStringList lines;
    for (const RtfParagraph& paragraph : document.paragraphs) {
        // Integer division rounds down: 720 twips give 14 spaces. A negative indent gives none.
        const QString indent(std::clamp(paragraph.leftIndent / 50, 0, kMaxIndent), u' ');
        const QString text = paragraph.Text();
        for (QStringView line : QStringView(text).split(QChar::LineSeparator)) {
            line = TrimEnd(line);
            // A blank line gets no indent; otherwise the loop below would not recognise it as
            // empty.
            lines.append(line.isEmpty() ? QString() : indent + line.toString());
        }
    }
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines.join(u'\n');
}

QString RtfOneLine(const QByteArray& rtf) {
    QStringList parts;
    for (const QString& line : RtfPlainText(RtfReader::Read(rtf)).split(u'\n')) {
        // Trimming also takes off the indent added above.
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) parts.append(VisibleText(trimmed));
    }
    return parts.join(QStringLiteral(" | "));
}
