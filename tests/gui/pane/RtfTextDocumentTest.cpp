/*
 * Checks how RTF turns into formatted text in a QTextDocument, once from a fixture file through
 * RtfTextDocument::Load and once from a hand-built RtfDocument through Fill. The result is
 * flattened in two ways: Pieces gives the formatted fragments, BlockTexts the plain text of the
 * blocks, and the checks look fragments up by their exact text. An empty block has no fragments,
 * so blank paragraphs show up in BlockTexts alone.
 */
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest>

#include "mainwindow/ProgramFont.h"
#include "mainwindow/RtfTextDocument.h"

namespace {

// 1440 twips make an inch, so at this resolution one pixel is 15 twips.
constexpr double kDpi = 96;

struct Piece {
    QString text;
    QTextCharFormat format;
    double leftMargin;
};

// Every fragment of the document with its block's indent, in order.
QList<Piece> Pieces(const QTextDocument& document) {
    QList<Piece> pieces;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            pieces.append(
                {fragment.text(), fragment.charFormat(), block.blockFormat().leftMargin()});
        }
    }
    return pieces;
}

// Only a whole fragment's exact text matches, and the first match wins. The pointer leads into the
// caller's list, so that list must outlive it unchanged; nullptr means no such fragment.
const Piece* Find(const QList<Piece>& pieces, const QString& text) {
    for (const Piece& piece : pieces) {
        if (piece.text == text) return &piece;
    }
    return nullptr;
}

QStringList BlockTexts(const QTextDocument& document) {
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        texts.append(block.text());
    }
    return texts;
}

}  // namespace

class RtfTextDocumentTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The translation of "lup" reads as the program shows it: headword in bold, headings
    // coloured and indented, targets with their label in green italics and a bold ";".
    void TranslationLooksAsWritten() {
        QFile file(QStringLiteral(VELTA_RTF_FIXTURES "/translation_lup.rtf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTextDocument document;
        RtfTextDocument::Load(document, file.readAll(), kDpi);

        const QStringList blocks = BlockTexts(document);
        QCOMPARE(blocks.mid(0, 5),
                 (QStringList{QStringLiteral(" lup"), QString(), QStringLiteral("General "),
                              QStringLiteral("noun "),
                              QStringLiteral("wolf;  hungry person (fig. ) ;  ")}));
        QVERIFY(blocks.contains(QStringLiteral(" lup de mare - old salt")));

        const QList<Piece> pieces = Pieces(document);
        struct Expected {
            QString text;
            bool bold;
            bool italic;
            double points;
            QColor colour;
            int indentTwips;
        };
        const QColor black(0, 0, 0), green(0, 128, 0), navy(0, 0, 128);
        // Each text must come out as one fragment with one format: a run split in two, or merged
        // with its neighbour, would not be found.
        const QList<Expected> table = {
            {QStringLiteral(" lup"), true, false, 12, black, 0},
            {QStringLiteral("General "), true, true, 10, black, 100},
            {QStringLiteral("noun "), true, true, 10, navy, 200},
            {QStringLiteral("wolf"), false, false, 11, black, 300},
            {QStringLiteral(" (fig. ) "), false, true, 9, green, 300},
            {QStringLiteral(" lup de mare"), true, false, 11, navy, 300},
            {QStringLiteral(" - old salt"), false, false, 11, navy, 300},
        };
        for (const Expected& expected : table) {
            const Piece* piece = Find(pieces, expected.text);
            QVERIFY2(piece != nullptr, qPrintable(expected.text));
            QCOMPARE(piece->format.fontWeight() == QFont::Bold, expected.bold);
            QCOMPARE(piece->format.fontItalic(), expected.italic);
            QCOMPARE(piece->format.fontPointSize(), expected.points);
            QCOMPARE(piece->format.foreground().color(), expected.colour);
            // The document's font first, then the program's where the machine lacks it.
            QCOMPARE(piece->format.fontFamilies().toStringList(),
                     QStringList{QStringLiteral("Arial")} + ProgramFont::Families());
            // 300 twips give 300 * 96 / 1440 = 20 pixels, but 100 give about 6.67, so a margin
            // rounded to whole pixels would fail.
            QCOMPARE(piece->leftMargin, expected.indentTwips * kDpi / 1440);
        }
        // Each target ends with a bold separator.
        int separators = 0;
        for (const Piece& piece : pieces) {
            if (piece.text != QStringLiteral(";  ")) continue;
            ++separators;
            QCOMPARE(piece.format.fontWeight(), int(QFont::Bold));
            QVERIFY(!piece.format.fontItalic());
        }
        // The loop would also pass on a document without separators, hence the count: one follows
        // "wolf", the other "(fig. )".
        QCOMPARE(separators, 2);
    }

    // What the translation document does not use: underline, a run in the viewer's own colour,
    // blank paragraphs kept, text that is not RTF at all.
    void GeneralModel() {
        RtfDocument model;
        RtfRun underlined;
        underlined.text = QStringLiteral("under");
        underlined.underline = true;
        underlined.pointSize = 14;
        RtfRun plain;
        // U+2028 is a line break inside a paragraph: it must stay in the run's text and not start
        // another block. Colour and font family keep RtfRun's defaults, which the checks on "own"
        // rely on.
        plain.text = QStringLiteral("plain\u2028next");
        plain.pointSize = 16;
        model.paragraphs = {RtfParagraph{0, {underlined, plain}}, RtfParagraph{}, RtfParagraph{}};

        QTextDocument document;
        document.setPlainText(QStringLiteral("old content"));
        RtfTextDocument::Fill(document, model, kDpi);
        QCOMPARE(BlockTexts(document),
                 (QStringList{QStringLiteral("underplain\u2028next"), QString(), QString()}));
        const QList<Piece> pieces = Pieces(document);
        QVERIFY(Find(pieces, QStringLiteral("under"))->format.fontUnderline());
        const QTextCharFormat own = Find(pieces, QStringLiteral("plain\u2028next"))->format;
        QVERIFY(!own.fontUnderline());
        // The property must be absent, not just set to some default: with no brush stored, the
        // text takes its colour from the palette it is shown with.
        QVERIFY(!own.hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(!own.hasProperty(QTextFormat::FontFamilies));
        // Blank lines keep the height of the text before them.
        QCOMPARE(document.lastBlock().charFormat().fontPointSize(), 16.0);

        // Load meets a filled document here and must replace its content. In UTF-8 ă takes two
        // bytes, so reading them as Latin-1 would break the comparison.
        RtfTextDocument::Load(document, "just words, ă", kDpi);
        QCOMPARE(document.toPlainText(), QStringLiteral("just words, ă"));
    }
};

QTEST_MAIN(RtfTextDocumentTest)
#include "RtfTextDocumentTest.moc"
