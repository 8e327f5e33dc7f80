#pragma once

#include <QByteArrayView>

#include "text/RtfDocument.h"

// Reads RTF into the neutral model: text with bold, italic, underline, size, colour and
// font per run, paragraphs with their left indent. Tables of fonts and colours are read;
// pictures, headers, footers, footnotes, field instructions (the field's result stays),
// style sheets, document info and ignorable (\*) destinations are skipped; unknown control
// words are ignored. Bytes decode in the code page of the current font's charset, or of
// \ansicpg when the font names none. \cfN takes entry N of the colour table as it stands,
// so \cf0 is the default colour when that entry is empty, as writers make it.
//
// Any input is accepted: broken or truncated RTF gives what could be read. Work is linear
// in the input and memory proportional to it; nesting beyond a fixed depth shares the
// state of the deepest tracked group instead of growing a stack.
//
// Choices where RTF leaves room: after \uN the next \uc characters are skipped, where a
// text byte, a \'hh or a control symbol counts one; a control word or a brace ends the
// skipping. Text after the document's outermost group closes is ignored. The indent of
// a paragraph is the \li in force when it ends.
class RtfReader {
  public:
    static RtfDocument Read(QByteArrayView rtf);
};
