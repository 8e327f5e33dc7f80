#pragma once

#include <QByteArray>
#include <QStringView>

// A text as a JSON string, quotes included, byte for byte as QJsonDocument writes it: UTF-8,
// " and \ escaped, control characters as \b \f \n \r \t or \u00hh, a lone surrogate as \udhhh.
void AppendJsonString(QByteArray& out, QStringView text);
