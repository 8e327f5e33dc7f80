#include "lookup/TranslationOneLine.h"

#include <QList>

#include "text/CodePage.h"
#include "text/VisibleText.h"

namespace {

bool EndsWithPar(QStringView text) {
    const qsizetype n = text.size();
    return n >= 3 && text[n - 3] == u'p' && text[n - 2] == u'a' && text[n - 1] == u'r';
}

bool HasControlCharacter(QStringView text) {
    for (const QChar c : text) {
        if (IsControlCharacter(c.unicode())) return true;
    }
    return false;
}

}  // namespace

TranslationOneLine::TranslationOneLine(Buffers& buffers)
    : m_line(buffers.line), m_value(buffers.value) {
    m_line.truncate(0);
}

// A paragraph's lines, trimmed, the empty ones left out, control characters shown escaped.
// The paragraph is written where it ends up, in the line; only one with a line break or a
// control character in it is taken out and put back line by line.
void TranslationOneLine::EndParagraph() {
    if (m_special) {
        const QString paragraph = m_line.mid(m_start);
        m_line.truncate(m_start);
        for (const QStringView line : QStringView(paragraph).split(QChar::LineSeparator)) {
            const QStringView trimmed = line.trimmed();
            if (trimmed.isEmpty()) continue;
            if (!m_line.isEmpty()) m_line.append(u" | ");
            m_line.append(HasControlCharacter(trimmed) ? VisibleText(trimmed) : trimmed.toString());
        }
    } else {
        const QStringView paragraph = QStringView(m_line).mid(m_start);
        const QStringView trimmed = paragraph.trimmed();
        if (trimmed.isEmpty()) {
            m_line.truncate(m_start);
        } else {
            const qsizetype leading = trimmed.data() - paragraph.data();
            m_line.truncate(m_start + leading + trimmed.size());
            m_line.remove(m_start, leading);
            if (m_start > 0) m_line.insert(m_start, u" | ");
        }
    }
    m_start = m_line.size();
    m_special = false;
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
    m_line.reserve(m_line.size() + value.size());
    for (qsizetype i = 0; i < value.size();) {
        // Printable ASCII reads back as itself: a run of it goes in at once.
        qsizetype run = i;
        while (run < value.size() && value[run].unicode() >= 0x20 && value[run].unicode() < 0x7F) {
            ++run;
        }
        if (run > i) {
            m_line.append(value.mid(i, run - i));
            i = run;
            continue;
        }
        const QChar c = value[i++];
        const char16_t unit = c.unicode();
        if (unit < 0x20 || unit == 0x7F) {
            if (unit == u'\t') {
                m_line.append(c);
                m_special = true;
            }
        } else {
            const int byte = page.Encode(unit);
            const QChar read =
                byte >= 0 ? QChar(readBack.Decode(static_cast<std::uint8_t>(byte))) : c;
            m_special |= IsControlCharacter(read.unicode()) || read == QChar::LineSeparator;
            m_line.append(read);
        }
    }
    m_endsWithPar = EndsWithPar(value);
}

void TranslationOneLine::PutValue(QStringView value) { PutValue(value, CodePage::Get(1250)); }

void TranslationOneLine::PutValue(std::string_view utf8) { PutValue(Decoded(utf8)); }

// Most values are ASCII: those are widened into the buffer kept from one value to the next.
QStringView TranslationOneLine::Decoded(std::string_view utf8) {
    m_value.resize(static_cast<qsizetype>(utf8.size()));
    char16_t* to = reinterpret_cast<char16_t*>(m_value.data());
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            m_value = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
            return m_value;
        }
        *to++ = static_cast<char16_t>(c);
    }
    return m_value;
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
    PutValue(CodePage::Get(1250).DecodeAll(
        QByteArray(cp1250.data(), static_cast<qsizetype>(cp1250.size()))));
    m_endsWithPar = false;
}

void TranslationOneLine::Target(std::string_view word) { PutValue(Decoded(word)); }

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
