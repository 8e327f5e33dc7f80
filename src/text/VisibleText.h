#pragma once

#include <QString>
#include <QStringView>

// Text for a terminal or a one-line message: every control character (C0, DEL,
// C1) written as \xHH, so that nothing read from a file can end a line or send
// an escape sequence.
QString VisibleText(QStringView text);

// C0, DEL or C1.
bool IsControlCharacter(char16_t unit);
