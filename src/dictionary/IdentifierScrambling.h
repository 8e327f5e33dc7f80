#pragma once

#include <QByteArray>
#include <span>

// Word identifiers in table matrix are stored scrambled: every byte combined
// with one key byte by exclusive or. The two routines are the same operation.
QByteArray EncodeText(const QByteArray& text);
QByteArray DecodeText(const QByteArray& text);
// The same, in place, for a writer that formats digits into a buffer of its own.
void EncodeBytes(std::span<char> text);
