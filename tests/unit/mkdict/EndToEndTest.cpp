/*
 * Runs the dictionary builder as a separate process and judges it by its exit code, its standard
 * error, the files left in the folder and the database it writes. RunMkdict starts the program and
 * waits for it. The fixture builds one database for its whole suite, opens it read-only for each
 * test, and reads it back through the word list, the translation document and the lookup session,
 * or by plain SQL. The other tests build in temporary folders of their own with large, bad or
 * encrypted cases; two of them start the process themselves, to send it a signal or to replace its
 * standard error.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "MkdictFixtures.h"
#include "dictionary/StatementCache.h"
#include "dictionary/WordList.h"
#include "lookup/LookupSession.h"
#include "lookup/TranslationDocument.h"
#include "text/CodePage.h"

namespace {

// The outcome of one run. An exit code of -1 is none the program can return: it stands for a run
// that did not start, did not end in time or was ended by a signal.
struct MkdictRun {
    int exitCode = -1;
    QString errors;
};

// The real program, in a folder of the test's own and with the password given.
MkdictRun RunMkdict(const QStringList& arguments, const QString& folder,
                    const QString& password = QString()) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set in every run, so a value inherited from the shell that started the tests never reaches
    // the program.
    environment.insert(QStringLiteral("VELTA_DB_PASSWORD"), password);
    process.setProcessEnvironment(environment);
    // The program looks for its key file in the current folder, so a run must not happen in a
    // folder that may hold one by chance.
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(VELTA_MKDICT_PROGRAM), arguments);
    MkdictRun run;
    // After a minute, or when the program cannot be started, the untouched result goes back with
    // -1 and no errors. The QProcess destructor then kills a process that is still running.
    if (!process.waitForFinished(60000)) return run;
    // QProcess gives no meaningful exit code after a crash, so the exit status is asked first.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The exact bytes the translation has around a target with a particle: the prefix in its own
// formatting, then the reset, the indent and the word in code page 1250. Prefixed("to ", "wash")
// ends in "\f2to \cf0\b0\li300\lang1048\cf1\lang1033\f2wash". A change in the RTF writer's control
// words has to be made here too.
QByteArray Prefixed(const char* prefix, const QString& word) {
    return QByteArray("\\lang1048\\cf1\\lang1033\\f2") + prefix + "\\cf0\\b0" +
           "\\li300\\lang1048\\cf1\\lang1033\\f2" + ToRtfCp1250(word);
}

// The exact bytes of a phrase and its translation. The order matters: the phrase in the language
// of the headword goes first, so the two directions need swapped arguments.
QByteArray PhraseLine(const QString& first, const QString& second) {
    return "\\lang1048\\cf6\\f2\\b\\ " + ToRtfCp1250(first) +
           "\\cf0\\b0\\lang1048\\cf6\\lang1033\\f2\\ - " + ToRtfCp1250(second);
}

// The build is done once, and its results are kept in static members because a new fixture object
// is made for each test. The connection and the word list are ordinary members, so no test sees
// the list position another one left.
class MkdictEndToEndTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Held by pointer so that the folder outlives the single tests: destroying a QTemporaryDir
        // deletes the folder and the database in it.
        s_folder = new QTemporaryDir;
        const MkdictRun run = RunMkdict(
            {QStringLiteral("--output"), Path(), QStringLiteral("--source"),
             FixturePath("names.txt"), QStringLiteral("--source"), FixturePath("entries.txt"),
             QStringLiteral("--source"), FixturePath("forms.txt"), QStringLiteral("--wiktionary"),
             FixturePath("wiktionary.txt"), QStringLiteral("--ro-affixes"),
             FixturePath("suffixes.aff")},
            s_folder->path());
        // The result is only stored here; SetUp judges it, so that a failed build shows in each
        // test together with what the program printed.
        s_exitCode = run.exitCode;
        s_errors = new QString(run.errors);
    }
    static void TearDownTestSuite() {
        // Removes the folder from the disk. By now the last fixture object is gone, and with it
        // the last connection to the file.
        delete s_folder;
        delete s_errors;
    }
    static QString Path() { return s_folder->filePath(QStringLiteral("vorez.bts")); }

    void SetUp() override {
        // A fatal failure in SetUp keeps the test's body from running, so no test works on a
        // database that was not built.
        ASSERT_EQ(s_exitCode, 0) << s_errors->toStdString();
        // Read-only, because the tests share one file and a change by one would reach the others.
        m_db = std::make_unique<Database>(Path(), Database::Mode::ReadOnly, QString());
    }

    // Looks a word up the way a user's lookup goes: fills the list of the source language, moves
    // to the word and builds its document. The checks inside do not stop the test; a missing
    // document becomes an empty array, in which the callers' contains() finds nothing, so they
    // fail without a crash.
    QByteArray Translate(bool fromRomanian, const QString& word) {
        Languages languages;
        languages.source = fromRomanian ? Language::Romanian : Language::English;
        languages.target = fromRomanian ? Language::English : Language::Romanian;
        m_list.Rebuild(*m_db, WordListQuery::Build(languages.source, Spelling::WithI, false,
                                                   WordListQuery::Order::Ascending));
        EXPECT_TRUE(m_list.PositionOnPrefix(word));
        // The position was asked for by a prefix, so the headword is compared too: landing on
        // another word that begins the same way must not pass.
        EXPECT_EQ(m_list.CurrentHeadword(), word);
        TranslationDocument document(*m_db);
        return document.Build(m_list, languages).value_or(QByteArray());
    }

    static QTemporaryDir* s_folder;
    static int s_exitCode;
    static QString* s_errors;
    // Members are destroyed in reverse order, so the list goes before the database it was filled
    // from.
    std::unique_ptr<Database> m_db;
    WordList m_list;
};

QTemporaryDir* MkdictEndToEndTest::s_folder = nullptr;
int MkdictEndToEndTest::s_exitCode = -1;
QString* MkdictEndToEndTest::s_errors = nullptr;

TEST_F(MkdictEndToEndTest, ReportsBadLinesAndCountsOnStandardError) {
    // Bad lines are reported but do not fail the build: SetUp has already required exit code 0.
    // The message begins with the path as it was given in the arguments, followed by the line
    // number.
    EXPECT_TRUE(s_errors->contains(FixturePath("entries.txt") + QStringLiteral(":19: ")));
    EXPECT_TRUE(
        s_errors->contains(FixturePath("wiktionary.txt") + QStringLiteral(":14: missing ' :: '")));
    EXPECT_TRUE(s_errors->contains(QStringLiteral(" lines read, ")));
    // Only the built file is left in the folder.
    EXPECT_EQ(QDir(s_folder->path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("vorez.bts")});
}

TEST_F(MkdictEndToEndTest, VerbsGetTheirParticleFromThePartOfSpeech) {
    EXPECT_TRUE(
        Translate(true, QStringLiteral("spăla")).contains(Prefixed("to ", QStringLiteral("wash"))));
    EXPECT_TRUE(
        Translate(false, QStringLiteral("wash")).contains(Prefixed("a ", QStringLiteral("spăla"))));
    // The particle belongs to the word shown, not to the one looked up. Purta is a reflexive verb
    // and behave a plain one, so the same sense gives "a se " towards Romanian and "to " towards
    // English.
    EXPECT_TRUE(Translate(false, QStringLiteral("behave"))
                    .contains(Prefixed("a se ", QStringLiteral("purta"))));
    EXPECT_TRUE(Translate(true, QStringLiteral("purta"))
                    .contains(Prefixed("to ", QStringLiteral("behave"))));
}

TEST_F(MkdictEndToEndTest, StoresThreeSpellingsOfARomanianWord) {
    // The three columns hold the word with î, with â and without diacritics. Selecting by the last
    // one keeps the SQL in plain letters.
    Statement query = m_db->Prepare(
        "select cuvint, cuvinta, cuvintd from lista1 where cuvintd = 'caine' or cuvintd = 'tara'"
        " order by cuvintd");
    std::vector<QStringList> rows;
    while (query.Step()) {
        rows.push_back({query.ColumnText(0), query.ColumnText(1), query.ColumnText(2)});
    }
    // The first two spellings differ only where the word has the sound written î or â: cîine and
    // câine, but ţară in both.
    const std::vector<QStringList> expected = {
        {QStringLiteral("cîine"), QStringLiteral("câine"), QStringLiteral("caine")},
        {QStringLiteral("ţară"), QStringLiteral("ţară"), QStringLiteral("tara")},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(MkdictEndToEndTest, FindsAPhraseByItsLastWord) {
    EXPECT_TRUE(
        Translate(true, QStringLiteral("mare"))
            .contains(PhraseLine(QStringLiteral("lup de mare"), QStringLiteral("old salt"))));
    // The same stored phrase is reached from its other side, and the sides change places in the
    // line.
    EXPECT_TRUE(
        Translate(false, QStringLiteral("salt"))
            .contains(PhraseLine(QStringLiteral("old salt"), QStringLiteral("lup de mare"))));
}

TEST_F(MkdictEndToEndTest, ShowsLabelsOfBothSides) {
    // The gender from the extract on the Romanian side, the domain on the English side.
    EXPECT_TRUE(Translate(false, QStringLiteral("dog")).contains("\\fs18\\ (m ) \\fs22"));
    // The blank before the closing bracket is part of the output, also after a single label.
    EXPECT_TRUE(
        Translate(true, QStringLiteral("triunghi")).contains("\\fs18\\ (geometry ) \\fs22"));
}

TEST_F(MkdictEndToEndTest, ResolvesAnInflectedFormThroughTheAffixRules) {
    LookupSession session;
    session.Open(*m_db, LookupSession::ListKind::OnDemand,
                 {Language::Romanian, Language::English, Spelling::WithI});
    // The table of forms, listed whole in the next test, has no "caselor", so the answer cannot
    // come from a stored form. A rule that replaces the ending "elor" with "ă" leads from caselor
    // to casă.
    const LookupAnswer answer = session.Understand(QStringLiteral("caselor"));
    // Must stop the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(answer.entries.empty());
    EXPECT_EQ(answer.entries.front().headword, QStringLiteral("casă"));
}

TEST_F(MkdictEndToEndTest, WritesTheFormsAndBothWaysOfEachSpelling) {
    // Reads two text columns of each row, so a query given to it has to select two. The statement
    // lives only as long as the loop.
    const auto rows = [&](const char* sql) {
        std::vector<QStringList> found;
        for (Statement query = m_db->Prepare(sql); query.Step();) {
            found.push_back({query.ColumnText(0), query.ColumnText(1)});
        }
        return found;
    };
    // The whole table, so an extra row fails as well. A form with diacritics is stored a second
    // time without them, while its base keeps them: dădu and dadu both lead to da, ştiu and stiu
    // both to şti. The plain form sorts first.
    const std::vector<QStringList> romanian = {
        {QStringLiteral("dadu"), QStringLiteral("da")},
        {QStringLiteral("dădu"), QStringLiteral("da")},
        {QStringLiteral("fie"), QStringLiteral("fi")},
        {QStringLiteral("stiu"), QStringLiteral("şti")},
        {QStringLiteral("ştiu"), QStringLiteral("şti")},
    };
    EXPECT_EQ(rows("select forma, baza from forme1 order by forma"), romanian);
    // What the lookups ask, by the index on the form.
    EXPECT_EQ(rows("select forma, baza from forme2 where forma = 'mice'"),
              (std::vector<QStringList>{{QStringLiteral("mice"), QStringLiteral("mouse")}}));
    // Each spelling must lead to the other, so a pair takes two rows.
    const std::vector<QStringList> spellings = {
        {QStringLiteral("color"), QStringLiteral("colour")},
        {QStringLiteral("colour"), QStringLiteral("color")},
    };
    EXPECT_EQ(rows("select forma, varianta from ortografie2 order by forma"), spellings);
}

TEST(MkdictFailureTest, LeavesTheOldOutputAloneWhenAnInputCannotBeRead) {
    // The first source can be read in both turns; it is the second input, once a source and once
    // an extract, that stops the run.
    for (const QString& option : {QStringLiteral("--source"), QStringLiteral("--wiktionary")}) {
        SCOPED_TRACE(option.toStdString());
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("vorez.bts"));
        {
            // The inner block closes the file, which puts its bytes on the disk before the program
            // starts.
            QFile old(output);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        const MkdictRun run = RunMkdict(
            {QStringLiteral("--output"), output, QStringLiteral("--source"),
             FixturePath("names.txt"), option, folder.filePath(QStringLiteral("missing.txt"))},
            folder.path());
        // Exactly 1, the program's own failure code, which a crash or a timeout (-1) would not
        // give.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QStringLiteral("cannot read ")));
        // Hidden files are listed too, so a temporary file left behind would show.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("vorez.bts")});
        QFile old(output);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old"));
    }
}

// An extract is read in pieces of a few megabytes: a line far into it keeps its number.
TEST(MkdictLargeExtractTest, ReportsALineOfALaterPieceByItsNumber) {
    QTemporaryDir folder;
    const QString extract = folder.filePath(QStringLiteral("large.txt"));
    {
        QFile file(extract);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A line of 1001 bytes with its line break. Ten thousand of them make about 10 MB, so the
        // lines that matter come after the first piece.
        const QByteArray comment = "# " + QByteArray(998, 'c') + '\n';
        for (int i = 0; i < 10000; ++i) file.write(comment);
        file.write("dog {n} :: câine {m}\nno separator here\ncat {n} :: pisică {f}");
    }
    const QString output = folder.filePath(QStringLiteral("vorez.bts"));
    const MkdictRun run =
        RunMkdict({QStringLiteral("--output"), output, QStringLiteral("--wiktionary"), extract},
                  folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(extract + QStringLiteral(":10002: missing ' :: '")))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("10003 lines read, 2 senses")));
}

// The words' spellings are worked out a chunk of words at a time, beside the
// writing: every word keeps its id and its own three spellings.
TEST(MkdictLargeExtractTest, WritesEachOfManyRomanianWordsWithItsSpellings) {
    QTemporaryDir folder;
    const QString extract = folder.filePath(QStringLiteral("words.txt"));
    constexpr int kWords = 10000;
    {
        QFile file(extract);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The words are new on each line, so the id given to a word should be the number of its
        // line.
        for (int i = 1; i <= kWords; ++i) {
            const QByteArray n = QByteArray::number(i);
            file.write("dog" + n + " {n} :: câine" + n + " {m}\n");
        }
    }
    const QString output = folder.filePath(QStringLiteral("vorez.bts"));
    const MkdictRun run =
        RunMkdict({QStringLiteral("--output"), output, QStringLiteral("--wiktionary"), extract},
                  folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    Database db(output, Database::Mode::ReadOnly, QString());
    Statement query = db.Prepare("select Id, cuvint, cuvinta, cuvintd from lista1 order by Id");
    int rows = 0;
    while (query.Step()) {
        ++rows;
        const QString n = QString::number(rows);
        // Ids must run from 1 without a gap. For row 7 the spellings are cîine7, câine7 and
        // caine7. The fatal checks stop at the first wrong row instead of reporting thousands.
        ASSERT_EQ(query.ColumnInt(0), rows);
        ASSERT_EQ(query.ColumnText(1), QStringLiteral("cîine") + n);
        ASSERT_EQ(query.ColumnText(2), QStringLiteral("câine") + n);
        ASSERT_EQ(query.ColumnText(3), QStringLiteral("caine") + n);
    }
    // The loop alone would also pass on a table that is empty or cut short.
    EXPECT_EQ(rows, kWords);
}

// The helpers prepare lines and spellings in whatever order they get to them:
// the same input gives the same file, byte for byte.
TEST(MkdictLargeExtractTest, WritesTheSameBytesForTheSameInput) {
    QTemporaryDir folder;
    const QString extract = folder.filePath(QStringLiteral("extract.txt"));
    {
        QFile file(extract);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Many batches of lines, shared words, phrases and labels.
        for (int i = 1; i <= 10000; ++i) {
            const QByteArray n = QByteArray::number(i);
            // Gives 977 different words, ţară0 to ţară976, that come back through the whole input,
            // so lines far apart must agree on one id.
            const QByteArray shared = QByteArray::number(i % 977);
            file.write("head" + n + " {" + (i % 3 == 0 ? "phrase" : "n") + "} (music) :: şir" + n +
                       " {m}, ţară" + shared + " {f}, a cânta " + n + " în sală\n");
        }
    }
    QByteArray files[2];
    // Both runs write to the same path, so the second also has to replace the finished file of the
    // first.
    for (QByteArray& bytes : files) {
        const QString output = folder.filePath(QStringLiteral("vorez.bts"));
        const MkdictRun run =
            RunMkdict({QStringLiteral("--output"), output, QStringLiteral("--wiktionary"), extract},
                      folder.path());
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        QFile file(output);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = file.readAll();
    }
    // Two empty files would be equal as well.
    ASSERT_GT(files[0].size(), 0);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both files when they differ.
    EXPECT_TRUE(files[0] == files[1]);
}

TEST(MkdictFailureTest, FailsWhenTheOutputFolderIsMissing) {
    QTemporaryDir folder;
    const MkdictRun run =
        RunMkdict({QStringLiteral("--output"), folder.filePath(QStringLiteral("no/such/vorez.bts")),
                   QStringLiteral("--source"), FixturePath("names.txt")},
                  folder.path());
    EXPECT_EQ(run.exitCode, 1);
    // The program must not create the missing folders on its way to failing.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(MkdictPasswordTest, EncryptsWithTheKeyFileOfTheCurrentFolder) {
    QTemporaryDir folder;
    {
        QFile key(folder.filePath(QStringLiteral("vorez.key")));
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        // The line break ends the line and is not part of the password, as the opening further
        // down shows. RunMkdict is given no password here, so it has to come from this file.
        key.write("secret\n");
    }
    const QString output = folder.filePath(QStringLiteral("vorez.bts"));
    const MkdictRun run = RunMkdict(
        {QStringLiteral("--output"), output, QStringLiteral("--source"), FixturePath("names.txt"),
         QStringLiteral("--source"), FixturePath("entries.txt")},
        folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Opening without the password must fail; otherwise the file would not have been encrypted at
    // all.
    EXPECT_THROW(Database(output, Database::Mode::ReadOnly, QString()), DatabaseError);
    Database db(output, Database::Mode::ReadOnly, QStringLiteral("secret"));
    Statement count = db.Prepare("select count(*) from matrix");
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.ColumnInt(0), 11);
}

// A link, a FIFO or a folder at the output's name stays what it is.
TEST(MkdictFailureTest, RefusesAnOutputThatIsNotARegularFile) {
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("vorez.bts"));
    const QString target = folder.filePath(QStringLiteral("target.txt"));
    // One thing to put at the output's name; plant returns whether it could be made, so a failed
    // setup is not taken for a result.
    struct Case {
        const char* name;
        std::function<bool()> plant;
    };
    const Case cases[] = {
        {"link", [&] { return QFile::link(target, output); }},
        {"FIFO", [&] { return ::mkfifo(QFile::encodeName(output).constData(), 0600) == 0; }},
        {"folder", [&] { return QDir(folder.path()).mkdir(QStringLiteral("vorez.bts")); }},
    };
    for (const Case& c : cases) {
        // Clears what the turn before left: remove() takes a link or a FIFO away without touching
        // a link's target, and rmdir() takes a folder. What does not apply simply fails, and the
        // results are ignored.
        QFile::remove(output);
        QDir(folder.path()).rmdir(QStringLiteral("vorez.bts"));
        {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("target");
        }
        ASSERT_TRUE(c.plant()) << c.name;
        const QFileInfo before(output);
        const MkdictRun run = RunMkdict({QStringLiteral("--output"), output,
                                         QStringLiteral("--source"), FixturePath("names.txt")},
                                        folder.path());
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_TRUE(run.errors.contains(QStringLiteral(": not a regular file"))) << c.name;
        const QFileInfo after(output);
        EXPECT_EQ(after.isSymLink(), before.isSymLink()) << c.name;
        EXPECT_EQ(after.isDir(), before.isDir()) << c.name;
        EXPECT_EQ(after.isFile(), before.isFile()) << c.name;
        // For the link this is the main check: a program that wrote through it would have replaced
        // the target's text with a database.
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("target")) << c.name;
        EXPECT_EQ(
            QDir(folder.path()).entryList({QStringLiteral(".vorez*")}, QDir::Hidden | QDir::Files),
            QStringList())
            << c.name;
    }
}

// Stopped while it writes, the build leaves no temporary file.
TEST(MkdictFailureTest, AnInterruptedBuildRemovesItsTemporaryFile) {
    QTemporaryDir folder;
    // The type and the part are declared first, since an entry may only use a part declared above
    // it.
    QByteArray source = "@type 1 | general | general\n@part n 1 | substantiv | noun\n";
    // Enough entries to keep the program writing long enough to be caught at it.
    for (int i = 0; i < 200000; ++i) {
        source +=
            "cuvânt" + QByteArray::number(i) + " {n} = word" + QByteArray::number(i) + " {n}\n";
    }
    const QString input = folder.filePath(QStringLiteral("big.txt"));
    {
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
    }
    // By default each of these signals ends a process, so each would leave the temporary file if
    // the program did not act on it.
    for (const int signal : {SIGINT, SIGTERM, SIGQUIT, SIGUSR1, SIGPIPE, SIGXCPU}) {
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start(QStringLiteral(VELTA_MKDICT_PROGRAM),
                      {QStringLiteral("--output"), folder.filePath(QStringLiteral("vorez.bts")),
                       QStringLiteral("--source"), input});
        // Needed before the signal is sent: without a started process processId() is 0, and kill()
        // with 0 signals the test's own process group.
        ASSERT_TRUE(process.waitForStarted());
        // The unfinished database has a hidden name beside the output, so a match here means that
        // the build has begun to write.
        const auto temporaries = [&] {
            return QDir(folder.path())
                .entryList({QStringLiteral(".vorez.bts.*")}, QDir::Hidden | QDir::Files);
        };
        QElapsedTimer waited;
        waited.start();
        while (temporaries().isEmpty() && process.state() == QProcess::Running &&
               waited.elapsed() < 60000) {
            QThread::msleep(5);
        }
        if (process.state() != QProcess::Running) GTEST_SKIP() << "the build ended too soon";
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(60000));
        // The process must still die of the signal, not exit with a code of its own, so that
        // whoever started it can see it was interrupted.
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit) << signal;
        EXPECT_EQ(temporaries(), QStringList()) << signal;
        // The output's name is given only to a finished database.
        EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("vorez.bts")))) << signal;
    }
}

// A reader of the log that has gone away when the file is complete: the summary is lost,
// the run still succeeds.
TEST(MkdictFailureTest, ALogNoOneReadsAfterTheFileIsCompleteIsNoFailure) {
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("small.txt"));
    {
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "@type 1 | general | general\n@part n 1 | substantiv | noun\ncasa {n} = house {n}\n");
    }
    int ends[2];
    // Close-on-exec keeps both ends from leaking into the child. The copy made by dup2 does not
    // have the flag, so standard error stays open there.
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);
    QProcess process;
    process.setWorkingDirectory(folder.path());
    // Runs in the child between fork and exec, after QProcess has set up its own channels, so this
    // copy wins. Only async-signal-safe calls such as dup2 belong here.
    process.setChildProcessModifier([&] { ::dup2(ends[1], STDERR_FILENO); });
    process.start(QStringLiteral(VELTA_MKDICT_PROGRAM),
                  {QStringLiteral("--output"), folder.filePath(QStringLiteral("vorez.bts")),
                   QStringLiteral("--source"), input});
    ::close(ends[1]);
    ASSERT_TRUE(process.waitForFinished(60000));
    // With no reader left, a write raises SIGPIPE, which by default would end the process as a
    // crash. During the build that signal must end it; after the build it must not.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("vorez.bts"))).size() > 0);
}

}  // namespace
