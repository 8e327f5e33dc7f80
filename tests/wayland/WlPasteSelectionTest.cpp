// The primary selection read through wl-paste: its refusals and its time limit against
// stand-in programs anywhere; against sway's real selection (wl-copy as the foreign owner)
// when a compositor runs, as tests/wayland/velta-wayland primary_selection does.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/wayland/WlPastePrimarySelection.h"

using namespace std::chrono_literals;
using Outcome = SelectionSource::Outcome;
// QTest::addColumn and QTEST handle Outcome as a meta type, which this makes known to Qt.
Q_DECLARE_METATYPE(Outcome)

namespace {

// Writes script as the body of an executable shell program in folder and returns its path, or an
// empty path when the file cannot be opened. The QFile closes as it goes out of scope, so the text
// is complete before the caller runs the program; Linux refuses to execute a file that is still
// open for writing.
QString WriteProgram(const QTemporaryDir& folder, const QByteArray& script) {
    QString path = folder.filePath(QStringLiteral("wl-paste"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write("#!/bin/sh\n" + script + '\n');
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

int Run(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    // Ends the program's standard input: wl-copy without a text argument reads until then, and
    // would otherwise wait out the five seconds.
    process.closeWriteChannel();
    process.waitForFinished(5000);
    return process.exitCode();
}

QByteArray Clipboard() {
    QProcess paste;
    paste.start(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")});
    paste.waitForFinished(5000);
    return paste.readAllStandardOutput();
}

}  // namespace

class WlPasteSelectionTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void answersOfTheProgram_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("text");
        QTest::newRow("text, not touched")
            << QByteArray("printf ' ţară\\n'") << Outcome::Text << QStringLiteral(" ţară\n");
        // The shell's printf repeats its format for each argument, so the four arguments come back
        // each followed by a bar; a changed, missing or reordered one fails the row.
        QTest::newRow("its arguments") << QByteArray("printf '%s|' \"$@\"") << Outcome::Text
                                       << QStringLiteral("--primary|--no-newline|--type|text|");
        QTest::newRow("no owner") << QByteArray("echo 'No selection' >&2; exit 1")
                                  << Outcome::Nothing << QString();
        QTest::newRow("no text type")
            << QByteArray("echo 'No suitable type of content copied' >&2; exit 1")
            << Outcome::Nothing << QString();
        QTest::newRow("empty text") << QByteArray("exit 0") << Outcome::Nothing << QString();
        // The exit status is 1 here as in the two rows with no selection or no text type; the
        // message on standard error is what makes this Refused instead of Nothing.
        QTest::newRow("other failure")
            << QByteArray("echo 'Failed to connect to a Wayland server' >&2; exit 1")
            << Outcome::Refused << QString();
        QTest::newRow("killed") << QByteArray("kill -9 $$") << Outcome::Refused << QString();
        // Output that came before the limit must not pass for the selection. With exec the sleep
        // takes the shell's place, so ending the started process ends the sleep too.
        QTest::newRow("no answer in time")
            << QByteArray("printf early; exec sleep 30") << Outcome::Refused << QString();
        QTest::newRow("missing program") << QByteArray() << Outcome::Refused << QString();
    }

    void answersOfTheProgram() {
        QFETCH(QByteArray, script);
        QTemporaryDir folder;
        // An empty script stands for a program that does not exist; no file is written then.
        const QString program = script.isEmpty() ? QStringLiteral("/nonexistent/wl-paste")
                                                 : WriteProgram(folder, script);
        QVERIFY(!program.isEmpty());
        const SelectionSource::Selection read = WlPastePrimarySelection(program).Read(300ms);
        QTEST(read.outcome, "outcome");
        QTEST(read.text, "text");
        // Only a program that is not there has more to say: what to install.
        QCOMPARE(read.problem.contains(QLatin1String("install wl-clipboard")), script.isEmpty());
    }

    void readsAForeignOwnersSelectionOnTheCompositor() {
        if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
            QSKIP("needs a Wayland compositor: tests/wayland/velta-wayland primary_selection");
        }
        const QString copy = QStringLiteral("wl-copy");
        // Set before the primary selection is touched, so that the comparisons below show whether
        // setting, reading or clearing that selection changes the clipboard.
        QCOMPARE(Run(copy, {}, "kept clipboard"), 0);
        QCOMPARE(Run(copy, {QStringLiteral("--primary"), QStringLiteral("casa")}), 0);
        SelectionSource::Selection read = WlPastePrimarySelection().Read(300ms);
        QCOMPARE(read.outcome, Outcome::Text);
        QCOMPARE(read.text, QStringLiteral("casa"));
        QCOMPARE(Clipboard(), QByteArray("kept clipboard"));

        // The owner now offers only image/png, so a request for text finds a selection but no type
        // it can use: Nothing, not Refused.
        QCOMPARE(Run(copy,
                     {QStringLiteral("--primary"), QStringLiteral("--type"),
                      QStringLiteral("image/png")},
                     "\x89PNG"),
                 0);
        QCOMPARE(WlPastePrimarySelection().Read(300ms).outcome, Outcome::Nothing);

        QCOMPARE(Run(copy, {QStringLiteral("--primary"), QStringLiteral("--clear")}), 0);
        QCOMPARE(WlPastePrimarySelection().Read(300ms).outcome, Outcome::Nothing);
        QCOMPARE(Clipboard(), QByteArray("kept clipboard"));
    }
};

QTEST_GUILESS_MAIN(WlPasteSelectionTest)
#include "WlPasteSelectionTest.moc"
