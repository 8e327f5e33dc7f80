#include "history/StudyDatabase.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <string>

#include "dictionary/IsolatedCall.h"
#include "history/StudyFileProbe.h"

namespace {

using namespace std::chrono_literals;

QString SystemMessage() { return QString::fromLocal8Bit(std::strerror(errno)); }

// What is wrong with the name before the engine touches it; empty when it is fine or absent.
QString FileProblem(const QByteArray& file) {
    struct stat status {};
    // lstat looks at the name itself; stat would follow a link and hide it from the test below.
    if (::lstat(file.constData(), &status) != 0) {
        return errno == ENOENT ? QString() : SystemMessage();
    }
    if (S_ISLNK(status.st_mode)) return QStringLiteral("it is a link");
    if (!S_ISREG(status.st_mode)) return QStringLiteral("it is not a regular file");
    if (status.st_uid != ::getuid()) return QStringLiteral("it belongs to another user");
    // The two tests complement each other: access also notices a read-only mount, while the mode
    // bit still counts for root, whom access would let through.
    if ((status.st_mode & S_IWUSR) == 0 || ::access(file.constData(), W_OK) != 0) {
        return QStringLiteral("it is read-only");
    }
    return {};
}

}  // namespace

StudyDatabase::StudyDatabase(QString path, std::unique_ptr<Database> db)
    : m_path(std::move(path)), m_db(std::move(db)) {}

std::unique_ptr<StudyDatabase> StudyDatabase::Open(const QString& path, QString* problem) {
    const QByteArray file = QFile::encodeName(path);
    QString why = FileProblem(file);
    if (why.isEmpty()) {
        // Made here so that it is ours and private from its first byte.
        const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        // Without O_TRUNC an existing file keeps its contents. The descriptor only ensures that
        // the file exists; the engine opens it again by path.
        if (fd < 0) why = SystemMessage();
        if (fd >= 0) ::close(fd);
    }
    try {
        if (why.isEmpty()) {
            const std::optional<std::string> answer =
                CallIsolated(FileCheckProgram(), {"study", file.toStdString()}, {}, -1, 10s, 256);
            // No answer at all counts as damage, "O" lets the file through, and any other answer
            // is itself the reason shown.
            if (!answer) why = QStringLiteral("it is damaged");
            if (answer && *answer != "O") why = QString::fromStdString(*answer);
        }
        if (!why.isEmpty()) throw DatabaseError(why.toStdString());
        auto db = std::make_unique<Database>(path, Database::Mode::Create, QString());
        db->Execute("PRAGMA journal_mode=WAL");
        db->Execute("PRAGMA synchronous=NORMAL");
        // Deleted contents are overwritten with zeros rather than left readable in the file.
        db->Execute("PRAGMA secure_delete=ON");
        // A file of a few hundred kilobytes: a small cache and a short log keep its memory
        // from growing with the words recorded.
        db->Execute("PRAGMA cache_size=-128");
        // A negative cache_size counts KiB, so the cache holds 128 KiB; the log is checkpointed
        // once it reaches 64 pages.
        db->Execute("PRAGMA wal_autocheckpoint=64");
        db->Execute("BEGIN");
        for (const std::string& table : StudyTables()) {
            // The name starts after the 13 characters of "CREATE TABLE " and ends before the
            // bracket: for "CREATE TABLE history(" the bracket is at 20, which gives 7 characters,
            // "history". A new table's text must keep this form.
            const std::string name = table.substr(13, table.find('(') - 13);
            Statement exists = db->Prepare("SELECT 1 FROM sqlite_master WHERE name = ?");
            exists.Bind(1, std::string_view(name));
            if (!exists.Step()) db->Execute(table);
        }
        db->Execute("COMMIT");
        return std::unique_ptr<StudyDatabase>(new StudyDatabase(path, std::move(db)));
    } catch (const DatabaseError& error) {
        if (problem) {
            *problem = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(error.what()));
        }
        return nullptr;
    }
}

// In WAL mode the rebuilt file first lands in the log; the checkpoint moves it into the database
// and cuts the log to zero length. VACUUM fails while a transaction is open.
void StudyDatabase::Compact() {
    m_db->Execute("VACUUM");
    m_db->Execute("PRAGMA wal_checkpoint(TRUNCATE)");
}
