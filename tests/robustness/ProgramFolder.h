#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <optional>

#include "Unprivileged.h"

// The program's folder as a user has it: a copy of the built program with its dictionary,
// help and pictures, in a scratch folder that the account running it owns. As root, which
// file modes do not bind, that account is "nobody".
class ProgramFolder {
  public:
    ProgramFolder();

    QString Path(const QString& name = {}) const;
    QByteArray Read(const QString& name) const;
    // Written as the user's own file.
    void Write(const QString& name, const QByteArray& bytes) const;
    // Where the program's instance lock lives (its XDG_RUNTIME_DIR).
    QString RuntimeFolder() const { return Path(QStringLiteral("run")); }

    // The account the program runs as; nullopt: this process's own.
    std::optional<Account> RunAs() const { return m_account; }

  private:
    void GiveToUser(const QString& path) const;

    QTemporaryDir m_dir;
    std::optional<Account> m_account;
};
