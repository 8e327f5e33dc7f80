#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// Small dictionaries altered as an attacker would alter a file handed to a user.
struct HostileDictionary {
    const char* name;
    QByteArray bytes;
    // What velta-lookup reports for the word "c" on the file named vorez.bts;
    // empty when the file is read and the word translated.
    QString message;
    // The open refuses it; otherwise only reading the bad row fails.
    bool refusedAtOpen;
};

std::vector<HostileDictionary> HostileDictionaries(const QString& password = QString());

// A small sound dictionary ("casă", "lup") written with the password.
QByteArray SoundDictionary(const QString& password = QString());
