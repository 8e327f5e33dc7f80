#include "lookup/TranslationOneLine.h"

#include <QList>

#include "text/CodePage.h"
#include "text/VisibleText.h"

namespace {

bool HasControlCharacter(QStringView text) {
    for (const QChar c : text) {
        if (IsControlCharacter(c.unicode())) return true;
    }
    return false;
}

}  // namespace

TranslationOneLine::TranslationOneLine(QString& buffer) : m_paragraph(buffer) {
    m_paragraph.truncate(0);
}

// A paragraph's lines, trimmed, the empty ones left out, control characters shown escaped.
void TranslationOneLine::EndParagraph() {
    for (const QStringView line : QStringView(m_paragraph).split(QChar::LineSeparator)) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty()) continue;
        if (!m_line.isEmpty()) m_line.append(u" | ");
        if (HasControlCharacter(trimmed)) {
            m_line.append(VisibleText(trimmed));
        } else {
            m_line.append(trimmed);
        }
    }
    m_paragraph.truncate(0);
    m_endsWithPar = true;
}

void TranslationOneLine::EndParagraphUnlessEnded() {
    if (!m_endsWithPar) EndParagraph();
}

// Each character as the RTF writes it and its reader reads it back: control characters
// other than the tab dropped, the others written in code page 1250 where it has them and
// read in the page of the font in force.
void TranslationOneLine::PutValue(QStringView value, const CodePage& readBack) {
    static const CodePage& page = CodePage::Get(1250);
    m_paragraph.reserve(m_paragraph.size() + value.size());
    for (qsizetype i = 0; i < value.size();) {
        // Printable ASCII reads back as itself: a run of it goes in at once.
        qsizetype run = i;
        while (run < value.size() && value[run].unicode() >= 0x20 && value[run].unicode() < 0x7F) {
            ++run;
        }
        if (run > i) {
            m_paragraph.append(value.mid(i, run - i));
            i = run;
            continue;
        }
        const QChar c = value[i++];
        const char16_t unit = c.unicode();
        if (unit < 0x20 || unit == 0x7F) {
            if (unit == u'\t') m_paragraph.append(c);
        } else {
            const int byte = page.Encode(unit);
            m_paragraph.append(byte >= 0 ? QChar(readBack.Decode(static_cast<std::uint8_t>(byte)))
                                         : c);
        }
    }
    m_endsWithPar = value.endsWith(u"par");
}

void TranslationOneLine::PutValue(QStringView value) { PutValue(value, CodePage::Get(1250)); }

void TranslationOneLine::PutValue(std::string_view utf8) { PutValue(Decoded(utf8)); }

QStringView TranslationOneLine::Decoded(std::string_view utf8) {
    m_value = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return m_value;
}

void TranslationOneLine::PutAfterControlWord(QStringView value) {
    qsizetype from = 0;
    while (from < value.size() && value[from] >= u'0' && value[from] <= u'9') ++from;
    // Digits taken in name a font the document lacks: the rest is read in its default page.
    const CodePage& readBack = CodePage::Get(from > 0 ? 1251 : 1250);
    if (from < value.size() && value[from] == u' ') ++from;
    PutValue(value.mid(from), readBack);
    m_endsWithPar = value.endsWith(u"par");
}

void TranslationOneLine::Heading(QStringView headword) {
    Put(u" ");
    PutValue(headword);
    EndParagraph();
    EndParagraph();
}

void TranslationOneLine::DictionaryHeading(int, std::string_view name) { PartHeading(name); }

void TranslationOneLine::PartHeading(std::string_view name) {
    EndParagraphUnlessEnded();
    PutValue(name);
    Put(u" ");
    EndParagraph();
}

void TranslationOneLine::Prefix(std::string_view cp1250) {
    PutAfterControlWord(CodePage::Get(1250).DecodeAll(
        QByteArray(cp1250.data(), static_cast<qsizetype>(cp1250.size()))));
    m_endsWithPar = false;
}

void TranslationOneLine::Target(std::string_view word) { PutAfterControlWord(Decoded(word)); }

void TranslationOneLine::Label(std::string_view label) {
    Put(u" (");
    PutValue(label);
    Put(u" ) ");
    m_endsWithPar = false;
}

void TranslationOneLine::Separator() {
    Put(u";  ");
    m_endsWithPar = false;
}

void TranslationOneLine::PhraseSection() {
    Put(u" ");
    EndParagraph();
    EndParagraph();
}

void TranslationOneLine::Phrase(std::string_view phrase, std::string_view translation) {
    Put(u" ");
    PutValue(phrase);
    Put(u" - ");
    PutValue(translation);
    EndParagraph();
}

QByteArray TranslationOneLine::Finish() {
    Put(u" ");
    EndParagraph();
    return m_line.toUtf8();
}
