#pragma once

#include <QByteArray>
#include <QString>

#include "lookup/TranslationWriter.h"

class CodePage;

// The translation document's text on one line (UTF-8), as the command-line lookup prints
// it: the same text, character for character, as the RTF writer's document read back and
// put on one line (RtfOneLine), without writing or reading RTF. So a value's characters
// go through code page 1250 as the RTF's do, and a target word loses what the RTF's font
// control before it takes in (its leading digits and a space after them).
class TranslationOneLine : public TranslationWriter {
  public:
    // Memory reused from one document to the next.
    struct Buffers {
        QString line;
        QString value;
    };

    // The buffers are emptied first.
    explicit TranslationOneLine(Buffers& buffers);

    void Heading(QStringView headword) override;
    void DictionaryHeading(int type, std::string_view name) override;
    void PartHeading(std::string_view name) override;
    void Prefix(std::string_view cp1250) override;
    void Target(std::string_view word) override;
    void Label(std::string_view label) override;
    void Separator() override;
    void PhraseSection() override;
    void Phrase(std::string_view phrase, std::string_view translation) override;
    QByteArray Finish() override;

  private:
    void Put(QStringView text) { m_line.append(text); }
    void PutValue(QStringView value, const CodePage& readBack);
    void PutValue(QStringView value);
    void PutValue(std::string_view utf8);
    void EndParagraph();
    // Where the RTF writer ends a paragraph only if its document does not end in "par".
    void EndParagraphUnlessEnded();
    QStringView Decoded(std::string_view utf8);

    QString& m_line;
    QString& m_value;
    // Where the paragraph being written begins in the line, and whether it holds a line
    // break or a control character.
    qsizetype m_start = 0;
    bool m_special = false;
    bool m_endsWithPar = false;
};
