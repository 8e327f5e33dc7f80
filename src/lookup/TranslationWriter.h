#pragma once

#include <QByteArray>
#include <QStringView>
#include <string_view>

// What the translation document is made of, piece by piece, for a writer of one form
// (the RTF the pane shows, or the one line the command-line lookup prints). Values come
// as the store holds them (UTF-8, or text already read). A heading always starts a new
// paragraph.
class TranslationWriter {
  public:
    virtual ~TranslationWriter() = default;

    virtual void Heading(QStringView headword) = 0;
    // Types 1 to 4.
    virtual void DictionaryHeading(int type, std::string_view name) = 0;
    virtual void PartHeading(std::string_view name) = 0;
    // Bytes in code page 1250, plain text.
    virtual void Prefix(std::string_view cp1250) = 0;
    virtual void Target(std::string_view word) = 0;
    virtual void Label(std::string_view label) = 0;
    // Ends a sense; the next one runs on in the same paragraph.
    virtual void Separator() = 0;
    virtual void PhraseSection() = 0;
    virtual void Phrase(std::string_view phrase, std::string_view translation) = 0;
    // The document, closed, in memory of its own size.
    virtual QByteArray Finish() = 0;
};
