/*
 * Produces dictionary files as byte arrays, each paired with the message a lookup on it should
 * give. Written makes the sound file, optionally with extra words, and Tampered runs SQL on such a
 * file; both work in a temporary folder that is gone when they return, so only the bytes survive.
 * The password passes through every step, because a file has to be reopened with the key it was
 * written with.
 */
#include "HostileDictionaries.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "FixtureDictionary.h"

namespace {

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sound words, and extra ones written by `more`.
QByteArray Written(const QString& password,
                   const std::function<void(DictionaryWriter&)>& more = nullptr) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorez.bts"));
    {
        // The inner scope closes writer and database before the file is read back, so the bytes
        // are those of a closed file.
        Database db(path, Database::Mode::Create, password);
        DictionaryWriter w(db);
        AddStandardNames(w);
        w.AddRomanianWord(1, QStringLiteral("casă"), QStringLiteral("casă"),
                          QStringLiteral("casa"));
        w.AddRomanianWord(2, QStringLiteral("lup"), QStringLiteral("lup"), QStringLiteral("lup"));
        w.AddEnglishWord(1, QStringLiteral("house"));
        w.AddEnglishWord(2, QStringLiteral("wolf"));
        w.AddSense({1, 1, 1, 1, 1, 0, 0});
        w.AddSense({2, 2, 1, 1, 1, 0, 3});
        w.AddPhrase(QStringLiteral("lup de mare"), QStringLiteral("old salt"));
        // Runs before Finish, while words can still be added. Ids 1 and 2 are taken in both
        // languages, so extra words start at 3.
        if (more) more(w);
        w.Finish();
    }
    return Bytes(path);
}

// The sound file changed by statements no builder runs.
QByteArray Tampered(const QString& password, const char* sql) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorez.bts"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(Written(password));
    // Flushes the buffered bytes to disk; the database opened next would otherwise find an
    // incomplete file.
    file.close();
    {
        // The builder's mode: no checks, every statement allowed.
        Database db(path, Database::Mode::Create, password);
        db.Execute(sql);
    }
    return Bytes(path);
}

// Puts the open error's fixed opening before the reason: "the file is empty" becomes "vorez.bts is
// not a VELTA dictionary: the file is empty". Control characters in a reason stay raw here, so
// whoever compares printed output must escape them first.
QString Refused(const char* what) {
    return QStringLiteral("vorez.bts is not a VELTA dictionary: ") + QLatin1String(what);
}

}  // namespace

QByteArray SoundDictionary(const QString& password) { return Written(password); }

std::vector<HostileDictionary> HostileDictionaries(const QString& password) {
    // One million and one characters, beginning with "c" so that a lookup of "c" reaches the row.
    const QString longWord = QStringLiteral("c") + QString(1000000, u'a');
    // LF, ESC and a screen-clearing sequence, BEL, NUL, DEL.
    const QString controls = QStringLiteral("c\nasa\x1b[2J\a") + QChar(0) + QChar(0x7F);
    // Cases with `true` fail on the schema or on an empty file; the last two have a sound schema
    // and differ only in row contents. The schema rewrites need writable_schema, since SQLite
    // otherwise refuses changes to sqlite_master. For the view, the indexes of lista1 are deleted
    // first because a view can have none, and rootpage becomes 0 because a view has no pages of
    // its own. The doubled quotes around casa are one quote each inside the SQL string.
    return {
        {"statistics with a zero row size",
         Tampered(password, "ANALYZE; UPDATE sqlite_stat1 SET stat = stat || ' sz=0'"),
         Refused("unexpected table sqlite_stat1"), true},
        {"schema row rewritten to a table made by a query",
         Tampered(password,
                  "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = "
                  "'CREATE TABLE zz AS SELECT 1' WHERE name = 'Parte1'"),
         Refused("its schema cannot be read"), true},
        {"endless recursive view in place of lista1",
         Tampered(password,
                  "PRAGMA writable_schema=ON; DELETE FROM sqlite_master WHERE tbl_name = "
                  "'lista1' AND type = 'index'; UPDATE sqlite_master SET type = 'view', "
                  "rootpage = 0, sql = 'CREATE VIEW lista1 (Id, cuvint, cuvinta, cuvintd) AS "
                  "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r) "
                  "SELECT i, ''casa'', ''casa'', ''casa'' FROM r' WHERE name = 'lista1'"),
         Refused("unexpected view lista1"), true},
        {"trigger",
         Tampered(password, "CREATE TRIGGER t AFTER INSERT ON lista2 BEGIN SELECT 1; END"),
         Refused("unexpected trigger t"), true},
        {"virtual table", Tampered(password, "CREATE VIRTUAL TABLE vt USING fts3(x)"),
         Refused("unexpected virtual table vt"), true},
        {"unknown table", Tampered(password, "CREATE TABLE extra (x)"),
         Refused("unexpected table extra"), true},
        {"table named with a terminal's title sequence",
         Tampered(password, "CREATE TABLE \"x\x1b]0;PWNED\x07\" (y)"),
         Refused("unexpected table x\x1b]0;PWNED\x07"), true},
        {"extra column", Tampered(password, "ALTER TABLE lista2 ADD COLUMN x"),
         Refused("unexpected definition of table lista2"), true},
        {"missing table", Tampered(password, "DROP TABLE matrix"),
         Refused("missing table matrix: the file has an older layout and must be rebuilt with "
                 "velta-mkdict"),
         true},
        {"empty file", QByteArray(), Refused("the file is empty"), true},
        {"megabyte headword",
         Written(password,
                 [&](DictionaryWriter& w) { w.AddRomanianWord(3, longWord, longWord, longWord); }),
         QStringLiteral("the dictionary file is damaged: a stored text is too long"), false},
        {"control characters",
         Written(password,
                 [&](DictionaryWriter& w) {
                     // Headword and translation both carry the controls, and the sense joins them,
                     // so a lookup has to print them on both sides.
                     w.AddRomanianWord(3, controls, controls, controls);
                     w.AddEnglishWord(3, controls);
                     w.AddSense({3, 3, 1, 1, 1, 0, 0});
                 }),
         QString(), false},
    };
}
