/*
 * Gives tests the path or content of a fixture file; one that cannot be opened reads as empty.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

inline QString FixturePath(const char* name) {
    return QStringLiteral(VELTA_MKDICT_FIXTURES "/") + QLatin1String(name);
}

inline QByteArray FixtureBytes(const char* name) {
    QFile file(FixturePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
