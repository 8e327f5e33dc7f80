#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

// Text for a terminal or a one-line message: every control character (C0, DEL,
// C1) written as \xHH, so that nothing read from a file can end a line or send
// an escape sequence.
QString VisibleText(QStringView text);
// The same for UTF-8 bytes (a byte that is not UTF-8 shows as U+FFFD).
std::string VisibleText(std::string_view utf8);

// C0, DEL or C1.
bool IsControlCharacter(char16_t unit);
