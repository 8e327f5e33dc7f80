#pragma once

#include <QByteArray>

// Word identifiers in table matrix are stored scrambled: every byte combined
// with one key byte by exclusive or. The two routines are the same operation.
QByteArray EncodeText(const QByteArray& text);
QByteArray DecodeText(const QByteArray& text);
