/*
 * Checks how paragraphs and runs become plain text, including indents, line breaks inside a
 * paragraph and blanks at the ends of lines.
 */
#include <gtest/gtest.h>

#include "text/RtfPlainText.h"

using namespace Qt::StringLiterals;

namespace {

RtfParagraph Paragraph(int leftIndent, std::initializer_list<QString> runs) {
    RtfParagraph paragraph;
    paragraph.leftIndent = leftIndent;
    bool bold = false;
    for (const QString& text : runs) {
        RtfRun run;
        run.text = text;
        // Bold flips from run to run, so neighbouring runs differ in format and their text must
        // still join without a gap.
        run.bold = bold = !bold;
        paragraph.runs.append(run);
    }
    return paragraph;
}

TEST(RtfPlainTextTest, IndentsTrimsAndDropsTrailingEmptyParagraphs) {
    RtfDocument document;
    document.paragraphs = {
        Paragraph(0, {}),
        Paragraph(49, {u"a "_s, u"b\t "_s}),
        Paragraph(100, {u"c"_s}),
        Paragraph(150, {u"d  \u2028"_s, u"e"_s}),
        Paragraph(300, {u"  "_s}),
        Paragraph(-500, {u" f"_s}),
        Paragraph(1000000, {u"g"_s}),
        Paragraph(0, {u" "_s}),
        Paragraph(200, {}),
    };
    // One space per 50 units, rounded down: 49 gives none, 100 two and 150 three. Negative indents
    // give none and huge ones stop at 64. U+2028 starts a new line with the same indent.
    EXPECT_EQ(RtfPlainText(document),
              u"\n"
              "a b\n"
              "  c\n"
              "   d\n"
              "   e\n"
              "\n"
              " f\n"_s +
                  QString(64, u' ') + u"g"_s);
    EXPECT_EQ(RtfPlainText(RtfDocument()), QString());
}

}  // namespace
