// The one-line writer gives what the RTF writer's document reads back as, on one line.
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <string>

#include "lookup/TranslationOneLine.h"
#include "lookup/TranslationRtf.h"
#include "text/RtfPlainText.h"

namespace {

using Pieces = std::function<void(TranslationWriter&)>;

void ExpectSameLine(const Pieces& pieces) {
    QByteArray rtfBuffer;
    TranslationRtf rtf(rtfBuffer);
    pieces(rtf);
    TranslationOneLine::Buffers lineBuffers;
    TranslationOneLine line(lineBuffers);
    pieces(line);
    EXPECT_EQ(line.Finish().toStdString(), RtfOneLine(rtf.Finish()).toUtf8().toStdString());
}

std::string Utf8(const QString& text) { return text.toStdString(); }

// A whole document with the value in every place a value goes.
void Document(TranslationWriter& doc, const std::string& value) {
    doc.Heading(QString::fromStdString(value));
    doc.DictionaryHeading(2, value);
    doc.PartHeading(value);
    doc.Prefix("a se ");
    doc.Target(value);
    doc.Label(value);
    doc.Separator();
    doc.Target(value);
    doc.Separator();
    doc.PhraseSection();
    doc.Phrase(value, value);
}

}  // namespace

TEST(TranslationOneLineTest, ValuesReadBackAsTheRtfGivesThem) {
    const std::string values[] = {
        "casă",
        "ş ș ţ ț â î ă Ş Ș",  // the comma letters written in the cedilla's byte
        "{brace} back\\slash",
        "tab\there, line\nend, cr\rand nul",
        "  padded  ",
        "3D",  // right after the font's control word: the digits stay the value's
        "12 ani și ţară",
        "2",
        "€ “quoted” — ∞ 中文 😀",
        "\xC2\x85next line\xC2\xA0nbsp",
        "line\xE2\x80\xA8separator",
        "spar",  // a target ending in "par" keeps the heading after it in its paragraph
        "",
    };
    for (const std::string& value : values) {
        SCOPED_TRACE(value);
        ExpectSameLine([&](TranslationWriter& doc) { Document(doc, value); });
    }
}

// A target or prefix beginning with digits or a blank keeps them: they are not read as the
// font's number ("1st" is not font 21 followed by "st").
TEST(TranslationOneLineTest, ATargetBeginningWithDigitsOrABlankKeepsThem) {
    QByteArray buffer;
    TranslationRtf rtf(buffer);
    rtf.Heading(QStringLiteral("first"));
    rtf.Target("1-ul");
    rtf.Separator();
    rtf.Target("12 ani şi ţară");
    rtf.Separator();
    rtf.Target(" cu spaţiu");
    const QString line = RtfOneLine(rtf.Finish());
    EXPECT_TRUE(line.contains(QStringLiteral("1-ul;"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("12 ani şi ţară;"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral(" cu spaţiu"))) << line.toStdString();
}

TEST(TranslationOneLineTest, EveryCharacterReadsBackAsTheRtfGivesIt) {
    QString all;
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c < 0xD800 || c > 0xDFFF) all.append(QChar(static_cast<char16_t>(c)));
    }
    const std::string value = Utf8(all);
    ExpectSameLine([&](TranslationWriter& doc) {
        doc.Heading(all);
        doc.Target(value);
        doc.Separator();
    });
}

TEST(TranslationOneLineTest, HeadingsAfterSensesAndAfterATargetEndingInPar) {
    ExpectSameLine([](TranslationWriter& doc) {
        doc.Heading(u"spar");
        doc.DictionaryHeading(1, "General");
        doc.PartHeading("noun");
        doc.Target("spar");
        doc.DictionaryHeading(3, "Technical");
        doc.Target("lemn");
        doc.Label("nav.");
        doc.Separator();
        doc.PartHeading("verb");
        doc.Prefix("to ");
        doc.Target("box");
        doc.Separator();
        doc.PhraseSection();
    });
}
