#pragma once

#include <QByteArrayView>

#include "text/RtfDocument.h"

class QTextDocument;

// Turns the reader's model of an RTF document into Qt rich text: one block per paragraph with
// its left indent, one fragment per run with its bold, italic, underline, point size, colour and
// font family. A run without a colour keeps the viewer's text colour.
class RtfTextDocument {
  public:
    // Replaces the whole content of `target`. `dpi` converts twips to the document's pixels.
    static void Fill(QTextDocument& target, const RtfDocument& document, double dpi);

    // Reads `rtf` and fills `target` with it; input that is not RTF is shown as UTF-8 text.
    static void Load(QTextDocument& target, QByteArrayView rtf, double dpi);

    static double TwipsToPixels(int twips, double dpi) { return twips * dpi / 1440.0; }
};
