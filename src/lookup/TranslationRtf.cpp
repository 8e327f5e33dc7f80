/*
 * Writes a translation as RTF by appending pieces to one byte buffer. The constructor puts in the
 * header, whose font and colour tables the later \f and \cf numbers index; the pieces follow in
 * call order, and Finish closes the group the header opened. Target leaves its colour on, and a
 * following Label or Separator resets it.
 */
#include "lookup/TranslationRtf.h"

#include "text/CodePage.h"

namespace {

constexpr char kHeader[] =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fswiss\\fcharset204{\\*\\fname "
    "Arial;}Arial;}{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fswiss\\fcharset238{\\*\\fname "
    "Arial;}Arial;}}{\\colortbl "
    ";\\red0\\green0\\blue0;\\red0\\green128\\blue0;\\red255\\green0\\blue255;"
    "\\red0\\green0\\blue255;\\red0\\green128\\blue128;\\red0\\green0\\blue128;}";

}  // namespace

TranslationRtf::TranslationRtf(QByteArray& buffer) : m_doc(buffer) {
    m_doc.truncate(0);
    m_doc.append(kHeader);
}

void TranslationRtf::EndParagraph() {
    // A part heading straight after a dictionary heading adds nothing, since that one ends in
    // \par; after Separator, which ends in \b0, a break is added.
    if (!m_doc.endsWith("par")) m_doc.append("\\par");
}

void TranslationRtf::Heading(QStringView headword) {
    m_doc.append("\\lang1048\\cf1\\f2\\b\\ ");
    AppendRtfCp1250(m_doc, headword);
    m_doc.append("\\cf0\\b0\\par\\par");
}

void TranslationRtf::DictionaryHeading(int type, std::string_view name) {
    EndParagraph();
    // The type becomes a single digit: 3 gives \cf3, the fourth colour entry, as the empty one
    // before the first semicolon is 0.
    m_doc.append("\\li100\\lang1048\\cf")
        .append(static_cast<char>('0' + type))
        .append("\\i\\lang1033\\f2\\lang1048\\fs20\\b ");
    AppendRtfCp1250(m_doc, name);
    m_doc.append(" \\fs22\\i0\\b0\\cf0\\par");
}

void TranslationRtf::PartHeading(std::string_view name) {
    EndParagraph();
    m_doc.append("\\li200\\lang1048\\cf6\\i\\lang1033\\f2\\lang1048\\fs20\\b ");
    AppendRtfCp1250(m_doc, name);
    m_doc.append(" \\fs22\\i0\\b0\\cf0\\par");
}

// The bytes go in unescaped, so they must already be code page 1250 and hold no backslash or
// brace.
void TranslationRtf::Prefix(std::string_view cp1250) {
    m_doc.append("\\lang1048\\cf1\\lang1033\\f2")
        .append(cp1250.data(), static_cast<qsizetype>(cp1250.size()))
        .append("\\cf0\\b0");
}

void TranslationRtf::Target(std::string_view word) {
    m_doc.append("\\li300\\lang1048\\cf1\\lang1033\\f2");
    AppendRtfCp1250(m_doc, word);
}

void TranslationRtf::Label(std::string_view label) {
    m_doc.append("\\lang1048\\cf2\\i\\lang1033\\f2\\lang1048\\fs18\\ (");
    AppendRtfCp1250(m_doc, label);
    m_doc.append(" ) \\fs22\\cf0\\i0");
}

void TranslationRtf::Separator() { m_doc.append("\\b\\;  \\cf0\\b0"); }

void TranslationRtf::PhraseSection() { m_doc.append(" \\par\\par"); }

void TranslationRtf::Phrase(std::string_view phrase, std::string_view translation) {
    m_doc.append("\\lang1048\\cf6\\f2\\b\\ ");
    AppendRtfCp1250(m_doc, phrase);
    m_doc.append("\\cf0\\b0\\lang1048\\cf6\\lang1033\\f2\\ - ");
    AppendRtfCp1250(m_doc, translation);
    m_doc.append("\\cf0\\b0\\par");
}

QByteArray TranslationRtf::Finish() {
    m_doc.append(" \\par}");
    // This constructor copies the bytes, so the result shares no storage with m_doc.
    return QByteArray(m_doc.constData(), m_doc.size());
}
