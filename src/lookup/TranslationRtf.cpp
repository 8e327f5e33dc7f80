#include "lookup/TranslationRtf.h"

#include <cstring>

#include "text/CodePage.h"

namespace {

constexpr char kHeader[] =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fswiss\\fcharset204{\\*\\fname "
    "Arial;}Arial;}{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fswiss\\fcharset238{\\*\\fname "
    "Arial;}Arial;}}{\\colortbl "
    ";\\red0\\green0\\blue0;\\red0\\green128\\blue0;\\red255\\green0\\blue255;"
    "\\red0\\green0\\blue255;\\red0\\green128\\blue128;\\red0\\green0\\blue128;}";

// Appends bytes to the document: the buffer's memory is reused from one
// document to the next, so mostly this is a copy and no more.
void Put(QByteArray& doc, std::string_view bytes) {
    const qsizetype at = doc.size();
    doc.resize(at + static_cast<qsizetype>(bytes.size()));
    std::memcpy(doc.data() + at, bytes.data(), bytes.size());
}

// A value right after a control word: a digit or a blank it begins with would be read as
// part of the word (\f21st is font 21), so the control word's own delimiter goes first.
void PutAfterControlWord(QByteArray& doc, std::string_view value) {
    if (!value.empty() &&
        ((value.front() >= '0' && value.front() <= '9') || value.front() == ' ')) {
        Put(doc, " ");
    }
}

}  // namespace

TranslationRtf::TranslationRtf(QByteArray& buffer) : m_doc(buffer) {
    m_doc.truncate(0);
    m_doc.append(kHeader);
}

void TranslationRtf::EndParagraph() {
    if (!m_doc.endsWith("par")) Put(m_doc, "\\par");
}

void TranslationRtf::Heading(QStringView headword) {
    Put(m_doc, "\\lang1048\\cf1\\f2\\b\\ ");
    AppendRtfCp1250(m_doc, headword);
    Put(m_doc, "\\cf0\\b0\\par\\par");
}

void TranslationRtf::DictionaryHeading(int type, std::string_view name) {
    EndParagraph();
    Put(m_doc, "\\li100\\lang1048\\cf");
    m_doc.append(static_cast<char>('0' + type));
    Put(m_doc, "\\i\\lang1033\\f2\\lang1048\\fs20\\b ");
    AppendRtfCp1250(m_doc, name);
    Put(m_doc, " \\fs22\\i0\\b0\\cf0\\par");
}

void TranslationRtf::PartHeading(std::string_view name) {
    EndParagraph();
    Put(m_doc, "\\li200\\lang1048\\cf6\\i\\lang1033\\f2\\lang1048\\fs20\\b ");
    AppendRtfCp1250(m_doc, name);
    Put(m_doc, " \\fs22\\i0\\b0\\cf0\\par");
}

void TranslationRtf::Prefix(std::string_view cp1250) {
    Put(m_doc, "\\lang1048\\cf1\\lang1033\\f2");
    PutAfterControlWord(m_doc, cp1250);
    Put(m_doc, cp1250);
    Put(m_doc, "\\cf0\\b0");
}

void TranslationRtf::Target(std::string_view word) {
    Put(m_doc, "\\li300\\lang1048\\cf1\\lang1033\\f2");
    PutAfterControlWord(m_doc, word);
    AppendRtfCp1250(m_doc, word);
}

void TranslationRtf::Label(std::string_view label) {
    Put(m_doc, "\\lang1048\\cf2\\i\\lang1033\\f2\\lang1048\\fs18\\ (");
    AppendRtfCp1250(m_doc, label);
    Put(m_doc, " ) \\fs22\\cf0\\i0");
}

void TranslationRtf::Separator() { Put(m_doc, "\\b\\;  \\cf0\\b0"); }

void TranslationRtf::PhraseSection() { Put(m_doc, " \\par\\par"); }

void TranslationRtf::Phrase(std::string_view phrase, std::string_view translation) {
    Put(m_doc, "\\lang1048\\cf6\\f2\\b\\ ");
    AppendRtfCp1250(m_doc, phrase);
    Put(m_doc, "\\cf0\\b0\\lang1048\\cf6\\lang1033\\f2\\ - ");
    AppendRtfCp1250(m_doc, translation);
    Put(m_doc, "\\cf0\\b0\\par");
}

QByteArray TranslationRtf::Finish() {
    Put(m_doc, " \\par}");
    return QByteArray(m_doc.constData(), m_doc.size());
}

QByteArray TranslationRtf::Join(const std::vector<QByteArray>& documents) {
    if (documents.size() == 1) return documents.front();
    constexpr qsizetype kHeaderSize = sizeof(kHeader) - 1;
    QByteArray joined(kHeader);
    for (const QByteArray& document : documents) {
        if (document.size() <= kHeaderSize || !document.startsWith(kHeader)) continue;
        // The paragraph settings of the one before (its indents) are dropped; its own last
        // empty paragraphs part the two.
        if (joined.size() > kHeaderSize) joined.append("\\pard");
        joined.append(document.constData() + kHeaderSize, document.size() - kHeaderSize - 1);
    }
    joined.append('}');
    return joined;
}
