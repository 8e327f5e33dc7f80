#pragma once

#include <QString>

// The direction and spelling state the lookups read: source code limba, target
// code tranlang ("1" Romanian, "2" English) and the spelling suffix dia.
struct Languages {
    QString limba = QStringLiteral("1");
    QString tranlang = QStringLiteral("2");
    QString dia;

    // "to " while the target is English, "a " while it is Romanian.
    QString VerbPrefix() const {
        return tranlang == QLatin1String("1") ? QStringLiteral("a ") : QStringLiteral("to ");
    }
};
