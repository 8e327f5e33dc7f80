#include "dictionary/IdentifierScrambling.h"

namespace {
// Turns the digits 0-9 into the letters e d g f a ` c b m l: plain ASCII, all
// distinct even with letter case ignored, so scrambled identifiers stay
// distinct under the store's collation.
constexpr char kKey = 0x55;
}  // namespace

void EncodeBytes(std::span<char> text) {
    for (char& c : text) c = static_cast<char>(c ^ kKey);
}

QByteArray EncodeText(const QByteArray& text) {
    QByteArray out(text);
    EncodeBytes(out);
    return out;
}

QByteArray DecodeText(const QByteArray& text) { return EncodeText(text); }
