#pragma once

#include <QByteArray>
#include <QString>

#include "text/RtfDocument.h"

// The document as plain text for a terminal: paragraphs joined by "\n" with no newline
// after the last, a line break inside a paragraph as "\n" too. Each line loses its
// trailing spaces and tabs, and empty paragraphs at the end are dropped. A left indent
// becomes two spaces per 100 twips (rounded down, at most 64 spaces) in front of every
// non-empty line of the paragraph, so nested headings keep their shape.
QString RtfPlainText(const RtfDocument& document);

// An RTF document's text on one line, as the command-line lookup prints it: the paragraphs'
// plain text without indentation, empty ones left out, joined by " | ", control characters
// shown escaped.
QString RtfOneLine(const QByteArray& rtf);
