/*
 * Fills a QTextDocument from RTF bytes or from an already parsed RtfDocument. Load looks at the
 * start of the bytes: RTF goes through RtfReader to Fill, anything else is set as plain text. Fill
 * then writes block by block through one cursor.
 */
#include "mainwindow/RtfTextDocument.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "mainwindow/ProgramFont.h"
#include "text/RtfReader.h"

namespace {

QTextCharFormat CharFormat(const RtfRun& run) {
    QTextCharFormat format;
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    format.setFontPointSize(run.pointSize);
    // The document's font where the machine has it, else the program's.
    if (!run.fontName.isEmpty())
        format.setFontFamilies(QStringList{run.fontName} + ProgramFont::Families());
    if (run.color) {
        format.setForeground(QColor(run.color->red, run.color->green, run.color->blue));
    }
    return format;
}

// Skips leading blanks and line ends, then asks for "{\rtf" in exactly this case. Empty or
// all-blank input leaves an empty rest and gives false.
bool LooksLikeRtf(QByteArrayView bytes) {
    qsizetype i = 0;
    while (i < bytes.size() &&
           (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) {
        ++i;
    }
    return bytes.sliced(i).startsWith("{\\rtf");
}

}  // namespace

void RtfTextDocument::Fill(QTextDocument& target, const RtfDocument& document, double dpi) {
    target.clear();
    QTextCursor cursor(&target);
    cursor.beginEditBlock();
    // Empty paragraphs take the format of the text before them, so blank lines keep its height.
    QTextCharFormat lastFormat;
    bool first = true;
    for (const RtfParagraph& paragraph : document.paragraphs) {
        QTextBlockFormat block;
        // A left indent of 720 twips at 96 dpi becomes 720 * 96 / 1440 = 48 pixels.
        block.setLeftMargin(TwipsToPixels(paragraph.leftIndent, dpi));
        // A cleared document still holds one empty block. The first paragraph uses it; inserting a
        // block here would leave a blank line at the top.
        if (first) {
            cursor.setBlockFormat(block);
            first = false;
        } else {
            cursor.insertBlock(block);
        }
        if (paragraph.runs.isEmpty()) {
            cursor.setBlockCharFormat(lastFormat);
            continue;
        }
        for (const RtfRun& run : paragraph.runs) {
            lastFormat = CharFormat(run);
            cursor.insertText(run.text, lastFormat);
        }
        // insertBlock hands the new block the character format of the text before it, so the block
        // gets its own first run's format here. constFirst needs a run; empty paragraphs have
        // already left the loop.
        cursor.setBlockCharFormat(CharFormat(paragraph.runs.constFirst()));
    }
    cursor.endEditBlock();
}

void RtfTextDocument::Load(QTextDocument& target, QByteArrayView rtf, double dpi) {
    if (!LooksLikeRtf(rtf)) {
        // Bytes that are not valid UTF-8 become replacement characters instead of an error.
        target.setPlainText(QString::fromUtf8(rtf));
        return;
    }
    Fill(target, RtfReader::Read(rtf), dpi);
}
