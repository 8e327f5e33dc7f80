#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

// What an RTF document shows, free of any display toolkit: the desktop pane turns it
// into its own rich text, the command-line tool into plain text (RtfPlainText.h).

struct RtfColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const RtfColor&, const RtfColor&) = default;
};

struct RtfRun {
    // A tab is '\t'; a line break inside the paragraph is U+2028 (QChar::LineSeparator).
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    double pointSize = 12;
    std::optional<RtfColor> color;  // none: the default text colour
    QString fontName;               // empty when the document names no font

    bool SameFormat(const RtfRun& other) const {
        return bold == other.bold && italic == other.italic && underline == other.underline &&
               pointSize == other.pointSize && color == other.color && fontName == other.fontName;
    }
};

struct RtfParagraph {
    int leftIndent = 0;  // twips
    // Never two neighbours with the same format, never an empty run.
    QList<RtfRun> runs;

    QString Text() const {
        QString text;
        for (const RtfRun& run : runs) text += run.text;
        return text;
    }
};

struct RtfDocument {
    // Empty paragraphs are kept: they are the blank lines a reader sees.
    QList<RtfParagraph> paragraphs;
};
