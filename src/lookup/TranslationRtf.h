#pragma once

#include <QByteArray>
#include <QStringView>
#include <string_view>
#include <vector>

// The translation document's RTF, piece by piece. Values come as the store
// holds them (UTF-8, or text already read) and are written in code page 1250;
// the pieces' own bytes are fixed. A heading always starts a new paragraph.
class TranslationRtf {
  public:
    // Starts with the font and colour tables, written into the buffer (emptied
    // first; its memory is reused from one document to the next).
    explicit TranslationRtf(QByteArray& buffer);

    void Heading(QStringView headword);
    // Types 1 to 4, each in its own colour.
    void DictionaryHeading(int type, std::string_view name);
    void PartHeading(std::string_view name);
    // Bytes already in code page 1250.
    void Prefix(std::string_view cp1250);
    void Target(std::string_view word);
    void Label(std::string_view label);
    // Ends a sense; the next one runs on in the same paragraph.
    void Separator();
    void PhraseSection();
    void Phrase(std::string_view phrase, std::string_view translation);
    // The document, closed, in memory of its own size.
    QByteArray Finish();

    // Documents this class wrote, as one: each keeps its paragraphs, the next
    // starting afresh below it. One document comes back as it is.
    static QByteArray Join(const std::vector<QByteArray>& documents);

  private:
    void EndParagraph();

    QByteArray& m_doc;
};
