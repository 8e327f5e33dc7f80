// The real program under faults a user's machine produces: a settings file it may no longer
// write, a damaged dictionary, the lock of an instance that was killed, a huge paste and a huge
// clipboard around a hotkey capture. Each run is watched from outside, through its windows.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "FixtureDictionary.h"
#include "HostileDictionaries.h"
#include "ProgramFolder.h"
#include "ProgramInstance.h"
#include "XTools.h"
#include "dictionary/DatabasePassword.h"
#include "dictionary/DictionaryWriter.h"
#include "dictionary/Sqlite.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QString Report(const ProgramInstance& program) {
    QStringList boxes;
    for (const auto& box : program.Boxes()) {
        boxes.append(u"'%1'%2"_s.arg(box.title, box.above ? u" (error box)"_s : QString()));
    }
    return u"boxes: [%1]; running: %2; output:\n%3"_s.arg(boxes.join(u", "_s))
        .arg(program.IsRunning())
        .arg(program.Errors());
}

// Up with its main window, and no box about anything.
bool StartedQuietly(ProgramInstance& program) {
    if (!program.WaitForMainWindow()) return false;
    // The hotkey is registered after the window shows; a failure there would box too.
    program.Watch(1500);
    return program.Boxes().isEmpty() && program.IsRunning();
}

bool EndsWhenAsked(ProgramInstance& program) {
    program.RequestExit();
    return program.WatchUntil([&] { return !program.IsRunning(); }, 60000);
}

// Another program of the test's own: a focused text field holding a selection, or a clipboard
// owner (the hotkey tests' helper).
class Helper {
  public:
    explicit Helper(const QStringList& args) {
        m_process.start(QStringLiteral(HOTKEY_TEST_HELPER), args);
        QByteArray said;
        QElapsedTimer clock;
        clock.start();
        while (!said.contains("ready") && clock.elapsed() < 30000 &&
               m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(100);
            said += m_process.readAllStandardOutput();
        }
        m_ready = said.contains("ready");
    }
    ~Helper() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool Ready() const { return m_ready; }

  private:
    QProcess m_process;
    bool m_ready = false;
};

// Read without taking it from this process's environment: the program started next needs it.
QString StarterPassword() {
    QString fromEnvironment = qEnvironmentVariable("VELTA_DB_PASSWORD");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return DatabasePassword(QStringLiteral(VELTA_BUILD_FOLDER));
}

QByteArray WithoutTable(const QByteArray& dictionary, const char* table) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"vorez.bts"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(dictionary);
    file.close();
    {
        // The builder's mode: no checks, every statement allowed.
        Database db(path, Database::Mode::Create, StarterPassword());
        db.Execute(std::string("DROP TABLE ") + table);
    }
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A sound dictionary, but for another password than the program's.
QByteArray WithOtherPassword() {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"vorez.bts"_s);
    const QString other = StarterPassword() + u"other"_s;
    {
        Database db(path, Database::Mode::Create, other);
        DictionaryWriter writer(db);
        AddStandardNames(writer);
        writer.AddRomanianWord(1, u"casă"_s, u"casă"_s, u"casa"_s);
        writer.AddEnglishWord(1, u"house"_s);
        writer.AddSense({1, 1, 0, 0, 0, 0, 0});
        writer.Finish();
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray RandomBytes(qsizetype size, quint32 seed) {
    QByteArray bytes(size, '\0');
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

}  // namespace

class FaultTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void settingsMadeReadOnlyWhileRunning();
    void programFolderTheUserMayNotWrite_data();
    void programFolderTheUserMayNotWrite();
    void damagedDictionary_data();
    void damagedDictionary();
    void lockOfAKilledInstance();
    void megabytePastedIntoTheBox();
    void largeClipboardComesBackAfterACapture();
    void silentXServerAndNoDisplay();
};

void FaultTest::initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("needs an X server (scripts/with-display)");
    for (const QString& tool : {u"xdotool"_s, u"xprop"_s, u"xclip"_s, u"setpriv"_s}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            QFAIL(qPrintable(tool + u" is missing: scripts/install-deps installs it"_s));
        }
    }
}

// The file was writable at start and is not at exit: one message, and the file as the
// program's last save before left it.
void FaultTest::settingsMadeReadOnlyWhileRunning() {
    ProgramFolder folder;
    folder.Write(u"velta.ini"_s,
                 "[Size]\nWidth=640\nHeight=430\n[Position]\nX=80\nY=60\n"
                 "[Lang]\nlimba=1\ntranlang=2\ndia=\n[grid]\nRowHeight=19\nColumnWidth=600\n");
    ProgramInstance program(folder);
    QVERIFY2(StartedQuietly(program), qPrintable(Report(program)));
    // The windows' first places are saved after a quiet second.
    QTRY_VERIFY_WITH_TIMEOUT(folder.Read(u"velta.ini"_s).contains("[PositionT]"), 10000);
    QTest::qWait(1500);
    const QByteArray settings = folder.Read(u"velta.ini"_s);

    QVERIFY(::chmod(QFile::encodeName(folder.Path(u"velta.ini"_s)).constData(), 0444) == 0);
    program.RequestExit();
    QVERIFY2(program.WaitForBoxes(1), qPrintable(Report(program)));
    const xtools::Window box = program.Boxes().first();
    // "Unable to save changes in .ini file!": a plain message under the program's title.
    QCOMPARE(box.title, u"VELTA"_s);
    QVERIFY(!box.above);
    QVERIFY(program.Dismiss(box));
    QVERIFY2(program.WatchUntil([&] { return !program.IsRunning(); }, 60000),
             qPrintable(Report(program)));
    QCOMPARE(program.Boxes().size(), 1);
    QVERIFY2(program.EndedCleanly(), qPrintable(Report(program)));
    QCOMPARE(folder.Read(u"velta.ini"_s), settings);
    QCOMPARE(QDir(folder.Path()).entryList({u".velta.ini*"_s}, QDir::Files | QDir::Hidden),
             QStringList());
}

void FaultTest::programFolderTheUserMayNotWrite_data() {
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("settings");
    QTest::newRow("default") << QString() << u"home/.config/velta/velta.ini"_s;
    QTest::newRow("XDG_CONFIG_HOME") << u"home/conf"_s << u"home/conf/velta/velta.ini"_s;
}

// As an administrator installs it: the settings, the grid's too, go to the user's own file,
// and the folder gets nothing.
void FaultTest::programFolderTheUserMayNotWrite() {
    QFETCH(QString, configHome);
    QFETCH(QString, settings);
    ProgramFolder folder;
    const QStringList before = QDir(folder.Path()).entryList(QDir::AllEntries | QDir::Hidden);
    const QByteArray path = QFile::encodeName(folder.Path());
    QVERIFY(::chmod(path.constData(), 0555) == 0);
    const auto restore = qScopeGuard([&] { ::chmod(path.constData(), 0700); });
    {
        ProgramInstance program(folder, configHome.isEmpty() ? QString() : folder.Path(configHome));
        QVERIFY2(StartedQuietly(program), qPrintable(Report(program)));
        QVERIFY2(EndsWhenAsked(program), qPrintable(Report(program)));
        QVERIFY2(program.Boxes().isEmpty() && program.EndedCleanly(), qPrintable(Report(program)));
    }
    QCOMPARE(QDir(folder.Path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    QStringList sections;
    for (const QByteArray& line : folder.Read(settings).split('\n')) {
        if (line.startsWith('[')) sections.append(QString::fromUtf8(line.mid(1, line.size() - 2)));
    }
    QCOMPARE(sections, (QStringList{u"SizeT"_s, u"PositionT"_s, u"Size"_s, u"Position"_s, u"Lang"_s,
                                    u"grid"_s}));
    struct stat created;
    QVERIFY(::stat(QFile::encodeName(QFileInfo(folder.Path(settings)).absolutePath()).constData(),
                   &created) == 0);
    QCOMPARE(created.st_mode & 0777, 0700u);
}

void FaultTest::damagedDictionary_data() {
    QFile starter(QDir(QStringLiteral(VELTA_BUILD_FOLDER)).filePath(u"vorez.bts"_s));
    QVERIFY(starter.open(QIODevice::ReadOnly));
    const QByteArray sound = starter.readAll();
    QTest::addColumn<QByteArray>("dictionary");
    QTest::newRow("truncated to half") << sound.left(sound.size() / 2);
    QTest::newRow("random bytes") << RandomBytes(sound.size(), 7);
    QTest::newRow("another password") << WithOtherPassword();
    QTest::newRow("no table matrix") << WithoutTable(sound, "matrix");
    for (const HostileDictionary& hostile : HostileDictionaries(StarterPassword())) {
        if (!hostile.message.isEmpty()) QTest::newRow(hostile.name) << hostile.bytes;
    }
}

// One error box at start, then a main window that runs and answers, a clean exit, and
// the file as it was.
void FaultTest::damagedDictionary() {
    QFETCH(QByteArray, dictionary);
    ProgramFolder folder;
    folder.Write(u"vorez.bts"_s, dictionary);
    ProgramInstance program(folder);

    QVERIFY2(program.WaitForBoxes(1), qPrintable(Report(program)));
    const xtools::Window box = program.Boxes().first();
    QCOMPARE(box.title, u"VELTA"_s);
    QVERIFY2(box.above, "not the program's error box");
    QVERIFY(program.Dismiss(box));
    QVERIFY2(program.WaitForMainWindow(), qPrintable(Report(program)));
    program.Watch(3000);
    QVERIFY2(program.IsRunning() && program.Boxes().size() == 1, qPrintable(Report(program)));

    program.TypeIntoBox(u"munte"_s);
    QCOMPARE(program.BoxText(), u"munte"_s);
    QVERIFY2(EndsWhenAsked(program), qPrintable(Report(program)));
    QCOMPARE(program.Boxes().size(), 1);
    QVERIFY2(program.EndedCleanly(), qPrintable(Report(program)));
    QCOMPARE(folder.Read(u"vorez.bts"_s), dictionary);
}

// The lock file stays behind a killed instance; the next start takes the lock all the same,
// and holds it against a third.
void FaultTest::lockOfAKilledInstance() {
    ProgramFolder folder;
    {
        ProgramInstance killed(folder);
        QVERIFY2(killed.WaitForMainWindow(), qPrintable(Report(killed)));
        killed.Kill();
    }
    QVERIFY(!QDir(folder.RuntimeFolder()).entryList({u"velta-*.lock"_s}, QDir::Files).isEmpty());

    ProgramInstance next(folder);
    QVERIFY2(StartedQuietly(next), qPrintable(Report(next)));
    {
        ProgramInstance third(folder);
        QVERIFY2(third.WaitForBoxes(1), qPrintable(Report(third)));
        // "VELTA deja ruleaza / VELTA is launched already", titled by the program file.
        QCOMPARE(third.Boxes().first().title, u"velta"_s);
        QVERIFY(third.Dismiss(third.Boxes().first()));
        QVERIFY(third.WatchUntil([&] { return !third.IsRunning(); }, 60000));
        QVERIFY(third.MainWindow().isEmpty());
        QVERIFY2(third.EndedCleanly(), qPrintable(Report(third)));
    }
    QVERIFY(next.IsRunning());
    QVERIFY2(EndsWhenAsked(next), qPrintable(Report(next)));
    QVERIFY2(next.EndedCleanly(), qPrintable(Report(next)));
}

void FaultTest::megabytePastedIntoTheBox() {
    ProgramFolder folder;
    ProgramInstance program(folder);
    QVERIFY2(StartedQuietly(program), qPrintable(Report(program)));
    QByteArray text;
    while (text.size() < 1024 * 1024) text += "casa mare, apa rece; \t munte inalt\n";
    text.truncate(1024 * 1024);
    xtools::SetClipboard(text);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(xtools::Activate(program.MainWindow()));
    xtools::Keys({u"ctrl+v"_s});
    // The keys after the paste wait for it: the copy comes once it is done.
    const QString pasted = program.BoxText(text, 120000);
    qInfo("1 MB pasted and copied back in %lld ms (%lld characters kept)",
          static_cast<long long>(clock.elapsed()), static_cast<long long>(pasted.size()));
    QVERIFY2(pasted.startsWith(u"casa mare, apa rece;"_s), qPrintable(pasted.left(80)));
    QVERIFY(program.IsRunning());

    program.TypeIntoBox(u"munte"_s);
    QCOMPARE(program.BoxText(), u"munte"_s);
    QVERIFY2(EndsWhenAsked(program), qPrintable(Report(program)));
    QVERIFY2(program.Boxes().isEmpty() && program.EndedCleanly(), qPrintable(Report(program)));
}

// The hotkey (Ctrl+Alt+V, the default) takes the selection of another program while a third
// holds the clipboard with 50 MB in three formats: afterwards the clipboard offers the same
// formats with the same bytes, and the box holds the selection.
void FaultTest::largeClipboardComesBackAfterACapture() {
    QTemporaryDir files;
    QByteArray image = RandomBytes(50 * 1024 * 1024, 11);
    image.replace(0, 8, QByteArray("\x89PNG\r\n\x1a\n"));
    const QByteArray text = u"textul utilizatorului ăîşţ"_s.toUtf8();
    const QByteArray html = "<p>rich <b>text</b></p>";
    const QList<QPair<QString, QByteArray>> contents{
        {u"image"_s, image}, {u"text"_s, text}, {u"html"_s, html}};
    for (const auto& [name, bytes] : contents) {
        QFile file(files.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    ProgramFolder folder;
    // The helper publishes no selection: the copy path, allowed here, brings it.
    folder.Write(u"velta.ini"_s, "[shortcut]\ncopypath=1\n");
    ProgramInstance program(folder);
    QVERIFY2(StartedQuietly(program), qPrintable(Report(program)));
    Helper owner({u"--own"_s, u"image/png="_s + files.filePath(u"image"_s), u"--own"_s,
                  u"text/plain="_s + files.filePath(u"text"_s), u"--own"_s,
                  u"text/html="_s + files.filePath(u"html"_s)});
    QVERIFY(owner.Ready());
    QVERIFY(xtools::Clipboard(u"image/png"_s) == image);
    const QStringList targetsBefore = xtools::ClipboardTargets();
    Helper other({u"--select"_s, u" pisica "_s});
    QVERIFY(other.Ready());

    // The selection's program has the focus, as the user's would.
    xtools::Run(u"xdotool"_s, {u"search"_s, u"--sync"_s, u"--name"_s, u"^hotkey test helper$"_s,
                               u"windowactivate"_s, u"--sync"_s});
    QElapsedTimer clock;
    clock.start();
    xtools::Keys({u"ctrl+alt+v"_s});
    // The capture ends by bringing the main window to the front.
    QVERIFY2(
        program.WatchUntil([&] { return xtools::ActiveWindow() == program.MainWindow(); }, 120000),
        qPrintable(Report(program)));
    qInfo("capture with a 50 MB clipboard took %lld ms", static_cast<long long>(clock.elapsed()));
    const QStringList targetsAfter = xtools::ClipboardTargets();
    // The selection protocol's own targets belong to each owner; the contents' come back.
    const QStringList protocol{u"TARGETS"_s, u"MULTIPLE"_s, u"TIMESTAMP"_s, u"SAVE_TARGETS"_s};
    for (const QString& target : targetsBefore) {
        QVERIFY2(protocol.contains(target) || targetsAfter.contains(target), qPrintable(target));
    }
    QVERIFY2(xtools::Clipboard(u"image/png"_s) == image, "the image came back changed");
    QCOMPARE(xtools::Clipboard(u"text/plain"_s), text);
    QCOMPARE(xtools::Clipboard(u"text/html"_s), html);
    QCOMPARE(program.BoxText(), u"pisica"_s);
    QVERIFY2(EndsWhenAsked(program), qPrintable(Report(program)));
    QVERIFY2(program.Boxes().isEmpty() && program.EndedCleanly(), qPrintable(Report(program)));
}

// An X server that takes the connection and never says a word (here a listener of the test's
// own) is given up with a message; `--diagnose` answers with it and without any display.
void FaultTest::silentXServerAndNoDisplay() {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    QVERIFY(listener >= 0);
    const auto closeListener = qScopeGuard([&] { ::close(listener); });
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    QCOMPARE(::listen(listener, 8), 0);
    QCOMPARE(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const int port = ntohs(address.sin_port);
    QVERIFY(port > 6000);  // an X display number is the port less 6000
    const QString silent = u"127.0.0.1:%1"_s.arg(port - 6000);

    struct Case {
        QString display;
        QStringList arguments;
        int status;
        QByteArray said;
    };
    const Case cases[] = {
        {silent,
         {},
         1,
         "velta: the X server at DISPLAY=" + silent.toUtf8() +
             " took the connection and did not answer in 5 s.\n"},
        {silent,
         {u"--diagnose"_s},
         0,
         "display server: X server on " + silent.toUtf8() +
             " took the connection and did not answer in 5 s\n"},
        {QString(), {u"--diagnose"_s}, 0, "display server: none answers\n"},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"WAYLAND_DISPLAY"_s);
        environment.remove(u"QT_QPA_PLATFORM"_s);
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path=/nonexistent"_s);
        if (c.display.isEmpty()) {
            environment.remove(u"DISPLAY"_s);
        } else {
            environment.insert(u"DISPLAY"_s, c.display);
        }
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(folder.path());
        program.start(QStringLiteral(VELTA_BUILD_FOLDER "/velta"), c.arguments);
        QVERIFY2(program.waitForFinished(60000), qPrintable(c.arguments.join(u' ')));
        QCOMPARE(program.exitCode(), c.status);
        const QByteArray said = c.arguments.isEmpty() ? program.readAllStandardError()
                                                      : program.readAllStandardOutput();
        QVERIFY2(said.contains(c.said), said.constData());
    }
}

QTEST_GUILESS_MAIN(FaultTest)
#include "FaultTest.moc"
