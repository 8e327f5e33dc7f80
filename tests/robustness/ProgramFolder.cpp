/*
 * Builds a scratch copy of the program's folder for tests that start the real program. The
 * constructor fills the folder as the current account and only then hands it over, so later steps
 * must keep that order. Files added through Write are handed over one by one. A failed copy, write
 * or change of owner ends the test process.
 */
#include "ProgramFolder.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ProgramFolderLayout.h"

using namespace Qt::Literals::StringLiterals;

namespace {

void Copy(const QString& from, const QString& to) {
    if (!QFile::copy(from, to)) qFatal("cannot copy %s to %s", qPrintable(from), qPrintable(to));
}

}  // namespace

ProgramFolder::ProgramFolder() {
    if (!m_dir.isValid()) qFatal("no scratch folder");
    if (::geteuid() == 0) {
        m_account = UnprivilegedAccount();
        if (!m_account) qFatal("running as root without a \"nobody\" account");
    }
    if (const QString error = LayOutProgramFolder(QStringLiteral(VELTA_BUILD_FOLDER), Path());
        !error.isEmpty()) {
        qFatal("%s", qPrintable(error));
    }
    // The sanitizers' suppressions, where the account can read them.
    Copy(QStringLiteral(VELTA_LSAN_SUPPRESSIONS), Path(u"lsan.supp"_s));
    QDir(Path()).mkpath(u"run"_s);
    QDir(Path()).mkpath(u"home"_s);
    // The program's output, kept out of the program's folder.
    QDir(Path()).mkpath(u"logs"_s);
    // Owner-only access, as a runtime folder under XDG_RUNTIME_DIR must have.
    QFile::setPermissions(RuntimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A display that wants a cookie gets ours, where the account can read it.
    const QString cookie = qEnvironmentVariable("XAUTHORITY");
    if (!cookie.isEmpty() && QFileInfo(cookie).isReadable()) Copy(cookie, Path(u"Xauthority"_s));

    // chown changes one entry at a time, so the folder, its entries and the pictures are each
    // given over. Contents of another subfolder would need a loop of their own.
    GiveToUser(Path());
    for (const QString& name : QDir(Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        GiveToUser(Path(name));
    }
    for (const QString& picture : QDir(Path(u"img"_s)).entryList(QDir::Files)) {
        GiveToUser(Path(u"img/"_s + picture));
    }
}

QString ProgramFolder::Path(const QString& name) const {
    return name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
}

QByteArray ProgramFolder::Read(const QString& name) const {
    QFile file(Path(name));
    // A missing file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ProgramFolder::Write(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(file.fileName()));
    }
    file.close();
    GiveToUser(Path(name));
}

void ProgramFolder::GiveToUser(const QString& path) const {
    // Without a separate account the files already belong to the right user.
    if (!m_account) return;
    if (::chown(QFile::encodeName(path).constData(), m_account->uid, m_account->gid) != 0) {
        qFatal("cannot give %s to the program's account", qPrintable(path));
    }
}
