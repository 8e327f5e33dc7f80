#include "dictionary/SchemaNames.h"

#include "dictionary/DatabaseError.h"

namespace SchemaNames {

bool IsLanguageCode(const QString& code) {
    return code == QLatin1String("1") || code == QLatin1String("2");
}

bool IsSpellingSuffix(const QString& dia) {
    return dia.isEmpty() || dia == QLatin1String("a") || dia == QLatin1String("d");
}

const QString& CheckedCode(const char* stem, const QString& code) {
    if (!IsLanguageCode(code)) {
        throw DatabaseError("no such table: " + std::string(stem) + code.toStdString());
    }
    return code;
}

QString Name(const char* stem, const QString& code) {
    return QLatin1String(stem) + CheckedCode(stem, code);
}

QString HeadwordColumn(const QString& dia) {
    QString name = QLatin1String("cuvint") + dia;
    if (!IsSpellingSuffix(dia)) throw DatabaseError("no such column: " + name.toStdString());
    return name;
}

}  // namespace SchemaNames
