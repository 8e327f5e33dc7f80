#pragma once

#include <QByteArray>
#include <QStringView>
#include <string_view>
#include <vector>

#include "lookup/TranslationWriter.h"

// The translation document's RTF, piece by piece. Values are written in code page
// 1250; the pieces' own bytes are fixed.
class TranslationRtf : public TranslationWriter {
  public:
    // Starts with the font and colour tables, written into the buffer (emptied
    // first; its memory is reused from one document to the next).
    explicit TranslationRtf(QByteArray& buffer);

    void Heading(QStringView headword) override;
    // Each dictionary type in its own colour.
    void DictionaryHeading(int type, std::string_view name) override;
    void PartHeading(std::string_view name) override;
    void Prefix(std::string_view cp1250) override;
    void Target(std::string_view word) override;
    void Label(std::string_view label) override;
    void Separator() override;
    void PhraseSection() override;
    void Phrase(std::string_view phrase, std::string_view translation) override;
    QByteArray Finish() override;

    // Documents this class wrote, as one: each keeps its paragraphs, the next
    // starting afresh below it. One document comes back as it is.
    static QByteArray Join(const std::vector<QByteArray>& documents);

  private:
    void EndParagraph();

    QByteArray& m_doc;
};
