/*
 * Maps the first character of a text to a key code: letters by arithmetic, space, digits and
 * symbols through a table of US keys.
 */
#include "hotkey/VirtualKey.h"

namespace vk {

namespace {

struct KeyOfCharacters {
    char16_t plain;
    char16_t shifted;
    std::uint32_t code;
};

constexpr KeyOfCharacters kKeys[] = {
    {u' ', u' ', 0x20}, {u';', u':', 0xBA},  {u'=', u'+', 0xBB}, {u',', u'<', 0xBC},
    {u'-', u'_', 0xBD}, {u'.', u'>', 0xBE},  {u'/', u'?', 0xBF}, {u'`', u'~', 0xC0},
    {u'[', u'{', 0xDB}, {u'\\', u'|', 0xDC}, {u']', u'}', 0xDD}, {u'\'', u'"', 0xDE},
    {u'1', u'!', '1'},  {u'2', u'@', '2'},   {u'3', u'#', '3'},  {u'4', u'$', '4'},
    {u'5', u'%', '5'},  {u'6', u'^', '6'},   {u'7', u'&', '7'},  {u'8', u'*', '8'},
    {u'9', u'(', '9'},  {u'0', u')', '0'},
};

}  // namespace

std::uint32_t KeyCodeForText(const QString& text) {
    if (text.isEmpty()) return 0;
    const char16_t c = text.front().unicode();
    if (c >= u'A' && c <= u'Z') return c;
    // For 'c' this is 99 - 97 + 65 = 67, the code of 'C'.
    if (c >= u'a' && c <= u'z') return c - u'a' + u'A';
    for (const KeyOfCharacters& key : kKeys) {
        if (c == key.plain || c == key.shifted) return key.code;
    }
    // Reached by characters outside A-Z, a-z and the table, such as 'é'.
    return 0;
}

}  // namespace vk
