#include <gtest/gtest.h>

#include <QFile>
#include <string>
#include <vector>

#include "text/RtfPlainText.h"
#include "text/RtfReader.h"

using namespace Qt::StringLiterals;

namespace {

// UTF-8, so that a failure prints readable text.
std::string Plain(QByteArrayView rtf) { return RtfPlainText(RtfReader::Read(rtf)).toStdString(); }

// One line per paragraph: its indent, then each run as [text] and its format.
std::vector<std::string> Describe(const RtfDocument& document) {
    std::vector<std::string> lines;
    for (const RtfParagraph& paragraph : document.paragraphs) {
        QString line = u"li%1:"_s.arg(paragraph.leftIndent);
        for (const RtfRun& run : paragraph.runs) {
            line += u" ["_s + run.text + u"] "_s + QString::number(run.pointSize) + u"pt"_s;
            if (run.bold) line += u" b"_s;
            if (run.italic) line += u" i"_s;
            if (run.underline) line += u" u"_s;
            if (run.color) {
                line += u" #"_s;
                for (int c : {run.color->red, run.color->green, run.color->blue}) {
                    line += u"%1"_s.arg(c, 2, 16, QChar(u'0'));
                }
            }
            if (!run.fontName.isEmpty()) line += u' ' + run.fontName;
        }
        lines.push_back(line.toStdString());
    }
    return lines;
}

QByteArray Fixture() {
    QFile file(QStringLiteral(VELTA_RTF_FIXTURES "/translation_lup.rtf"));
    if (!file.open(QIODevice::ReadOnly)) ADD_FAILURE() << "cannot open the fixture";
    return file.readAll();
}

TEST(RtfReaderTest, PlainTextOfSnippets) {
    struct Case {
        const char* rtf;
        QString text;
    };
    const Case cases[] = {
        // Escapes and control symbols.
        {R"({\rtf1 a\\b\{c\}d})", u"a\\b{c}d"_s},
        {R"({\rtf1 a\~b\-c\_d})", u"a\u00A0bc\u2011d"_s},
        {R"({\rtf1\b\ x\;y\:z})", u" x;y:z"_s},
        // A control word takes one delimiting space; CR and LF are not text.
        {"{\\rtf1\\b bold\\b0  two\r\nthree}", u"bold twothree"_s},
        {R"({\rtf1\b-x})", u"-x"_s},
        {"{\\rtf1 a\\\nb}", u"a\nb"_s},
        {R"({\rtf1 a\line b\par c\tab d\cell e})", u"a\nb\nc\td\te"_s},
        {R"({\rtf1 \ldblquote x\rdblquote\emdash y})", u"\u201Cx\u201D\u2014y"_s},
        // \u: signed 16-bit, then \uc fallback characters skipped.
        {R"({\rtf1 \u351?x})", u"\u015Fx"_s},
        {R"({\rtf1 \u-1279?x})", u"\uFB01x"_s},
        {R"({\rtf1\uc0 \u351?x})", u"\u015F?x"_s},
        {R"({\rtf1\uc2 \u351\'ba\'bax})", u"\u015Fx"_s},
        {R"({\rtf1\uc2 \u351 xyz})", u"\u015Fz"_s},
        {R"({\rtf1{\uc3 \u351}ab})", u"\u015Fab"_s},
        {R"({\rtf1{\uc0 x}\u351?y})", u"x\u015Fy"_s},
        {R"({\rtf1\uc2 \u351\par ab})", u"\u015F\nab"_s},
        // Surrogate halves combine; a lone half becomes U+FFFD.
        {R"({\rtf1 \u-10179?\u-8704?})", u"\U0001F600"_s},
        {R"({\rtf1\uc0 \u55357\u56832})", u"\U0001F600"_s},
        {R"({\rtf1 \u-10179?x\u-8704?})", u"\uFFFDx\uFFFD"_s},
        // Skipped destinations; \bin data may hold braces.
        {R"({\rtf1 a{\*\foo b{c}}d{\info{\title t}}e{\pict\bin3 {}}}f})", u"adef"_s},
        {R"({\rtf1{\stylesheet{\s0 Normal;}}{\header h}{\footer f}x})", u"x"_s},
        {R"({\rtf1{\field{\*\fldinst HYPERLINK "u"}{\fldrslt link}} {\field{\fldinst X}{\fldrslt y}}})",
         u"link y"_s},
        {R"({\rtf1\unknownword12 x\v hidden\v0 y})", u"xy"_s},
        // Broken input reads as far as it makes sense.
        {R"({\rtf1 a}b)", u"a"_s},
        {R"(}}{\rtf1 a{\b b)", u"ab"_s},
        {R"({\rtf1 a\)", u"a"_s},
        {R"({\rtf1 a\'4)", u"a"_s},
        {R"({\rtf1 a\'zz)", u"azz"_s},
        {R"({\rtf1\fs99999999999999999999 a\li-99999999999999 b\u99999999999 c\uc99999999999 \u65 d})",
         u"ab\uFFFDA"_s},
    };
    for (const Case& c : cases) EXPECT_EQ(Plain(c.rtf), c.text.toStdString()) << c.rtf;
}

TEST(RtfReaderTest, BytesDecodeInTheCodePageOfTheirFont) {
    // f0 and f2 name their charset; f3 has none and takes \ansicpg.
    const char* rtf =
        "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 A;}{\\f2\\fcharset238 B;}{\\f3 C;}}"
        "\\f2\\'ba\xFE\\f0\\'ba\xFE\\f3\\'ba\xFE\\plain\\'ba}";
    // After \plain the default font (\deff, here none given: f0) applies.
    EXPECT_EQ(Plain(rtf), "\u015F\u0163\u00BA\u00FE\u0454\u044E\u00BA");

    // The translation document's own header: \f2 is cp1250 though the document says 1251.
    QByteArray doc = Fixture();
    doc.replace("wolf", "\\'bae\\'fe");
    EXPECT_NE(Plain(doc).find("\u015Fe\u0163;"), std::string::npos) << Plain(doc);
}

TEST(RtfReaderTest, RunsFollowGroupsAndMergeWhenAlike) {
    struct Case {
        const char* rtf;
        std::vector<std::string> paragraphs;
    };
    const Case cases[] = {
        {R"({\rtf1 a{\b b{\i c}d}e})",
         {"li0: [a] 12pt [b] 12pt b [c] 12pt b i [d] 12pt b [e] 12pt"}},
        {R"({\rtf1\b a\b\i0 b\b1 c\b0\ul d\ulnone\uld e\ul0 f})",
         {"li0: [abc] 12pt b [de] 12pt u [f] 12pt"}},
        {R"({\rtf1\b\i\ul\fs30\cf1 a\plain b})", {"li0: [a] 15pt b i u [b] 12pt"}},
        {R"({\rtf1\fs19 a\fs0 b\fs c})", {"li0: [a] 9.5pt [bc] 12pt"}},
        // The colour table: an empty entry is auto, components are clamped.
        {R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue300;}\cf1 r\cf2 b\cf0 n\cf9 x\cf-1 y})",
         {"li0: [r] 12pt #ff0000 [b] 12pt #0000ff [nxy] 12pt"}},
        {R"({\rtf1{\colortbl\red1\green2\blue3;}\cf0 x})", {"li0: [x] 12pt #010203"}},
        // Fonts in groups or listed bare; \*\fname and \panose are skipped.
        {R"({\rtf1\deff1{\fonttbl{\f0 Times{\*\panose 0};}{\f1{\*\fname X;}Arial;}}a\f0 b})",
         {"li0: [a] 12pt Arial [b] 12pt Times"}},
        {R"({\rtf1{\fonttbl\f0\fnil Courier New;\f1 Symbol;}\f1 a\f7 b})",
         {"li0: [a] 12pt Symbol [b] 12pt"}},
        // \li is a paragraph property: kept until \pard, the value at \par counts.
        {R"({\rtf1\li100 a\par{\li200 b}\par c\li300\par\pard d})",
         {"li100: [a] 12pt", "li100: [b] 12pt", "li300: [c] 12pt", "li0: [d] 12pt"}},
        {R"({\rtf1\par\par})", {"li0:", "li0:"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(RtfReader::Read(c.rtf)), c.paragraphs) << c.rtf;
}

TEST(RtfReaderTest, TranslationDocument) {
    const RtfDocument document = RtfReader::Read(Fixture());
    // Long lines are split on purpose.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    const std::vector<std::string> expected = {
        "li0: [ lup] 12pt b #000000 Arial",
        "li0:",
        "li100: [General ] 10pt b i #000000 Arial",
        "li200: [noun ] 10pt b i #000080 Arial",
        "li300: [wolf] 11pt #000000 Arial [;  ] 11pt b #000000 Arial [hungry person] 11pt "
        "#000000 Arial [ (fig. ) ] 9pt i #008000 Arial [;  ] 11pt b Arial",
        "li300:",
        "li300: [ lup de mare] 11pt b #000080 Arial [ - old salt] 11pt #000080 Arial",
        "li300:",
    };
    // NOLINTEND(bugprone-suspicious-missing-comma)
    EXPECT_EQ(Describe(document), expected);
    EXPECT_EQ(RtfPlainText(document).toStdString(),
              " lup\n"
              "\n"
              "  General\n"
              "    noun\n"
              "      wolf;  hungry person (fig. ) ;\n"
              "\n"
              "       lup de mare - old salt");
}

TEST(RtfReaderTest, DeepNestingNeitherOverflowsNorLeaks) {
    constexpr int kDepth = 100000;
    const QByteArray open(kDepth, '{');
    const QByteArray close(kDepth, '}');
    EXPECT_EQ(Plain("{\\rtf1 a" + open + "\\b x" + close + "b}"), "axb");
    EXPECT_EQ(Describe(RtfReader::Read("{\\rtf1 " + open + "\\b x" + close + " y}")),
              std::vector<std::string>{"li0: [x] 12pt b [ y] 12pt"});
    EXPECT_EQ(Plain(open + "x"), "x");
    EXPECT_EQ(Plain(close + "x"), "x");
}

}  // namespace
