/*
 * Runs the built velta-lookup as a separate process and checks its exit status, standard output
 * and standard error. The fixture writes a small dictionary and closes it before each test; With
 * puts that file on the command line and Lookup feeds the words and collects an Outcome. Other
 * tests lay out an installed folder, measure the memory of long runs, or give the program altered
 * dictionary files. The expected texts depend on the exact words, senses and rule in SetUp, so a
 * change there reaches many cases.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <string_view>

#include "FixtureDictionary.h"
#include "HostileDictionaries.h"
#include "text/VisibleText.h"

namespace {

// A status of -1 stands for a run that crashed; no test expects it, so a crash cannot pass as an
// ordinary error.
struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Outcome Lookup(const QStringList& arguments, const QByteArray& input = {},
               const QString& password = QString()) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Set on every run, even when empty, so a password in the tester's own environment cannot
    // change the result.
    environment.insert(QStringLiteral("VELTA_DB_PASSWORD"), password);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELTA_LOOKUP_PATH), arguments);
    process.write(input);
    // Ends standard input. A run that takes its words from there would otherwise keep waiting for
    // more.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

class LookupToolTest : public testing::Test {
  protected:
    void SetUp() override {
        DictionaryWriter& w = m_fixture.Writer();
        AddStandardNames(w);
        w.AddPart(DictionaryWriter::Romanian, 2, QStringLiteral("verb"));
        w.AddPart(DictionaryWriter::English, 2, QStringLiteral("verb"));
        w.AddRomanianWord(1, QStringLiteral("lup"), QStringLiteral("lup"), QStringLiteral("lup"));
        w.AddRomanianWord(2, QStringLiteral("spăla"), QStringLiteral("spăla"),
                          QStringLiteral("spala"));
        w.AddRomanianWord(3, QStringLiteral("casă"), QStringLiteral("casă"),
                          QStringLiteral("casa"));
        // Gets no sense below, which gives the tests a word that is found but has nothing to
        // translate.
        w.AddRomanianWord(4, QStringLiteral("gol"), QStringLiteral("gol"), QStringLiteral("gol"));
        w.AddEnglishWord(1, QStringLiteral("wolf"));
        w.AddEnglishWord(2, QStringLiteral("hungry person"));
        w.AddEnglishWord(3, QStringLiteral("wash"));
        w.AddEnglishWord(4, QStringLiteral("house"));
        // "lup" has two senses, wolf and hungry person, and the second carries label 3, "fig.".
        w.AddSense({1, 1, 1, 1, 1, 0, 0});
        w.AddSense({1, 2, 1, 1, 1, 0, 3});
        w.AddSense({2, 3, 2, 2, 1, 0, 0});
        w.AddSense({3, 4, 1, 1, 1, 0, 0});
        w.AddPhrase(QStringLiteral("lup de mare"), QStringLiteral("old salt"));
        // Lets "caselor" lead to "casă": the ending "elor" is four letters long, taking it off
        // leaves "cas", and adding "ă" gives the headword.
        w.AddRule(DictionaryWriter::Romanian, QStringLiteral("r"), QStringLiteral("elor"), 4,
                  QStringLiteral("ă"));
        // The tool opens the file from another process, so the writing has to be over by now.
        m_fixture.Finish();
    }

    // The dictionary option comes first, and the test's own options and words follow it.
    QStringList With(const QStringList& arguments) {
        return QStringList{QStringLiteral("--dictionary"), m_fixture.Path()} + arguments;
    }

    FixtureDictionary m_fixture;
};

TEST_F(LookupToolTest, PrintsTheDocumentOfEachWordOnItsOwnLine) {
    const Outcome run =
        Lookup(With({QStringLiteral("lup"), QStringLiteral("zzz"), QStringLiteral("gol")}));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QList<QByteArray> lines = run.out.split('\n');
    // Three words give three line ends, and splitting there leaves a fourth, empty piece after the
    // last one.
    ASSERT_EQ(lines.size(), 4);
    QFile example(QStringLiteral(VELTA_RTF_FIXTURES "/translation_lup.rtf"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    // Splitting took the line end away, while the stored example has one, so it is put back for
    // the comparison.
    EXPECT_EQ(lines[0] + '\n', example.readAll());
    EXPECT_EQ(lines[1], QByteArray());  // nothing begins with z: not in the dictionary
    EXPECT_EQ(lines[2], QByteArray());  // an entry without senses
    EXPECT_EQ(lines[3], QByteArray());
}

TEST_F(LookupToolTest, ResolvesFormsAndShowsPlainTextInBothDirections) {
    struct Case {
        QStringList arguments;
        QByteArray input;
        QByteArray expected;
    };
    // The first case goes through the inflection rule and the second shows the "to " put before an
    // English verb. The third reads its words from standard input: the carriage return after
    // "wash" is not part of the word, "hungry" reaches the headword "hungry person", and spelling
    // "d" prints "spăla" as "spala".
    const Case cases[] = {
        {{QStringLiteral("--format"), QStringLiteral("text"), QStringLiteral("caselor")},
         {},
         "casă | General | noun | house;\n"},
        {{QStringLiteral("--format"), QStringLiteral("text"), QStringLiteral("spăla")},
         {},
         "spăla | General | verb | to wash;\n"},
        {{QStringLiteral("--format"), QStringLiteral("text"), QStringLiteral("--direction"),
          QStringLiteral("en-ro"), QStringLiteral("--spelling"), QStringLiteral("d")},
         "wash\r\nhungry\n",
         "wash | General | verb | a spala;\nhungry person | General | substantiv | lup;\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = Lookup(With(c.arguments), c.input);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, c.expected) << c.arguments.join(u' ').toStdString();
    }
}

TEST_F(LookupToolTest, JsonSaysHowEachWordWasUnderstoodForAnyInput) {
    struct Case {
        QByteArray input;  // one line of standard input
        const char* headwords;
        const char* match;
        const char* understood;
    };
    // "caselor" needs the rule, "casa" only its diacritic, and "lup casa" is no entry and is taken
    // word by word. In the line with control characters the leading ones vanish from `understood`,
    // while the one inside appears as the four characters \x07. Bytes that are not UTF-8 become
    // replacement characters and the run goes on. For the 10000 digits the null pointer leaves the
    // wording unchecked.
    const Case cases[] = {
        {"lup", "lup", "exact", ""},
        {"casa", "casă", "diacritics", "casa → casă"},
        {"caselor", "casă", "form", "caselor → casă, an inflected form"},
        {"lup casa", "lup|casă", "exact", "lup casa → lup, casă (word by word)"},
        {"lpu", "lup", "prefix", "lpu: not in the dictionary — did you mean: lup?"},
        {"zzz", "", "", "zzz: not in the dictionary"},
        {"", "", "", ""},
        {"\x01\x1b]0;PWNED\x07\"\\", "", "", "]0;PWNED\\x07\"\\: not in the dictionary"},
        {"\xC3(\xFF", "", "", "\xEF\xBF\xBD(\xEF\xBF\xBD: not in the dictionary"},
        {QByteArray(10000, '9'), "", "", nullptr},
    };
    QByteArray input;
    // All cases share one run, one line each. The empty word must get its line as well, or every
    // later answer would be compared with the wrong case.
    for (const Case& c : cases) input += c.input + '\n';
    const Outcome run = Lookup(With({QStringLiteral("--format"), QStringLiteral("json")}), input);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QList<QByteArray> lines = run.out.split('\n');
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        QJsonParseError error;
        const QJsonDocument parsed =
            QJsonDocument::fromJson(lines[static_cast<qsizetype>(i)], &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError)
            << lines[static_cast<qsizetype>(i)].toStdString();
        const QJsonObject answer = parsed.object();
        // Both sides decode bad bytes the same way, so "\xC3(\xFF" compares equal with its two
        // replacement characters.
        EXPECT_EQ(answer.value(QStringLiteral("query")).toString(), QString::fromUtf8(c.input));
        QStringList headwords;
        for (const QJsonValue entry : answer.value(QStringLiteral("entries")).toArray()) {
            headwords.append(entry.toObject().value(QStringLiteral("headword")).toString());
            EXPECT_TRUE(entry.toObject().contains(QStringLiteral("base")));
            EXPECT_FALSE(entry.toObject().value(QStringLiteral("text")).toString().isEmpty());
        }
        EXPECT_EQ(headwords.join(u'|'), QString::fromUtf8(c.headwords)) << c.input.toStdString();
        // Only the first entry's match is compared. For "lup casa" that is "lup", hence "exact",
        // although "casa" alone matches by diacritics.
        if (!headwords.isEmpty()) {
            EXPECT_EQ(
                answer.value(QStringLiteral("entries"))[0][QStringLiteral("match")].toString(),
                QString::fromUtf8(c.match));
        }
        if (c.understood != nullptr) {
            EXPECT_EQ(answer.value(QStringLiteral("understood")).toString(),
                      QString::fromUtf8(c.understood));
        }
        // The array is there even when nothing is suggested, so a reader of the JSON need not test
        // for it.
        EXPECT_TRUE(answer.value(QStringLiteral("suggestions")).isArray());
    }
}

TEST_F(LookupToolTest, ErrorsNameTheProblemAndPrintNothingElse) {
    struct Case {
        QStringList arguments;
        QByteArray input;
        const char* message;
        int status;  // 2 for a mistake on the command line, with the usage after it
    };
    // `--colour` is refused by name with or without a value after it. In the last case the first
    // word, "lup", is valid, yet nothing may be printed for it: the bad second word fails the
    // whole run. JSON output, by contrast, accepts such bytes.
    const Case cases[] = {
        {{QStringLiteral("--dictionary"), QStringLiteral("/nonexistent/vorez.bts"),
          QStringLiteral("lup")},
         {},
         "no such file",
         1},
        {{QStringLiteral("--colour"), QStringLiteral("red")}, {}, "unknown option --colour", 2},
        {{QStringLiteral("--colour")}, {}, "unknown option --colour", 2},
        {{QStringLiteral("--direction"), QStringLiteral("ro-fr")}, {}, "invalid value 'ro-fr'", 2},
        {{QStringLiteral("--format")}, {}, "option --format needs a value", 2},
        {{}, "lup\n\xC3(\n", "word 2 is not valid UTF-8", 1},
    };
    for (const Case& c : cases) {
        // Only the missing-file case names its own dictionary; the rest get the fixture's.
        // value(0) gives an empty string for the case without arguments, where indexing would be
        // out of range.
        const QStringList arguments =
            c.arguments.value(0) == QLatin1String("--dictionary") ? c.arguments : With(c.arguments);
        const Outcome run = Lookup(arguments, c.input);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        // Tied to the status in both directions: a mistake on the command line shows the usage,
        // and any other error must not.
        EXPECT_EQ(run.err.contains("\nusage: velta-lookup"), c.status == 2) << c.message;
        EXPECT_EQ(run.out, QByteArray()) << c.message;
    }
}

TEST_F(LookupToolTest, HelpAndVersionPrintAndEndWithZero) {
    for (const char* option : {"--help", "--version"}) {
        const Outcome run = Lookup(With({QLatin1String(option)}));
        EXPECT_EQ(run.status, 0) << option;
        // string_view compares the characters; comparing two char pointers would only compare
        // addresses.
        EXPECT_TRUE(run.out.startsWith(option == std::string_view("--help") ? "usage: velta-lookup"
                                                                            : "velta-lookup "))
            << run.out.toStdString();
        EXPECT_EQ(run.err, QByteArray()) << option;
    }
}

// Installed, the program lies in bin/ and the dictionary in lib/velta/: started in a folder
// without vorez.bts it takes the installed one; a vorez.bts in the working folder comes first.
TEST_F(LookupToolTest, InstalledDictionaryWhenTheWorkingFolderHasNone) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("usr/bin")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("usr/lib/velta")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("work")));
    const QString program = root.filePath(QStringLiteral("usr/bin/velta-lookup"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELTA_LOOKUP_PATH), program));
    ASSERT_TRUE(
        QFile::copy(m_fixture.Path(), root.filePath(QStringLiteral("usr/lib/velta/vorez.bts"))));
    // Lookup is not used here because the run needs its own working folder and must find the
    // dictionary without being told where it is.
    const auto run = [&] {
        QProcess process;
        process.setWorkingDirectory(root.filePath(QStringLiteral("work")));
        process.start(program,
                      {QStringLiteral("--format"), QStringLiteral("text"), QStringLiteral("lup")});
        process.waitForFinished(60000);
        return Outcome{process.exitCode(), process.readAllStandardOutput(),
                       process.readAllStandardError()};
    };
    // Without the file check in the program folder no dictionary is read.
    const Outcome incomplete = run();
    EXPECT_EQ(incomplete.status, 1);
    EXPECT_TRUE(
        incomplete.err.contains("velta-file-check, which checks a file before VELTA reads "
                                "it, is missing from the program's folder"))
        << incomplete.err.toStdString();
    // The check program goes beside the dictionary in lib/velta, not beside velta-lookup in bin,
    // and that is enough for the same command to succeed.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELTA_FILE_CHECK_PATH),
                            root.filePath(QStringLiteral("usr/lib/velta/velta-file-check"))));
    const Outcome installed = run();
    EXPECT_EQ(installed.status, 0) << installed.err.toStdString();
    EXPECT_TRUE(installed.out.contains("wolf")) << installed.out.toStdString();

    QFile here(root.filePath(QStringLiteral("work/vorez.bts")));
    ASSERT_TRUE(here.open(QIODevice::WriteOnly));
    // These bytes are no dictionary, so the failure shows which file was taken: had the run fallen
    // back on the installed one, it would have printed "wolf" as before.
    here.write(QByteArray(4096, 'x'));
    here.close();
    const Outcome working = run();
    EXPECT_EQ(working.status, 1);
    EXPECT_EQ(working.out, QByteArray());
}

TEST_F(LookupToolTest, WorksBesideTheWindowAndRefusesAWrongKey) {
    {
        // Stays open while the tool runs, as a window showing the dictionary would; the scope
        // closes it before the next run.
        Database held(m_fixture.Path(), Database::Mode::ReadOnly, QString());
        const Outcome run = Lookup(With({QStringLiteral("lup")}));
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
    }
    // The fixture was written without a password, so any password is a wrong key. The error has to
    // say so without repeating the password itself.
    const Outcome run = Lookup(With({QStringLiteral("lup")}), {}, QStringLiteral("secretpass"));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("file is encrypted or is not a database"))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("secretpass"));
}

// The largest resident size velta-lookup reached on these arguments, in KiB, read
// from the kernel while it runs (the size only grows: the last reading is close to
// its peak), its output thrown away.
long PeakMemoryOfLookup(const QStringList& arguments) {
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(VELTA_LOOKUP_PATH), arguments);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForStarted());
    QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
    long peak = 0;
    // Each unfinished wait lasts 20 ms and is followed by one reading, so a rise in the last
    // moments can be missed.
    while (!process.waitForFinished(20)) {
        if (!status.open(QIODevice::ReadOnly)) break;
        for (const QByteArray& line : status.readAll().split('\n')) {
            // From a line such as "VmHWM:   12345 kB" the label's six characters are dropped, the
            // blanks trimmed and the first part, 12345, kept. When the line is absent the previous
            // reading stands.
            if (line.startsWith("VmHWM:")) peak = line.mid(6).trimmed().split(' ')[0].toLong();
        }
        status.close();
    }
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return peak;
}

// Each translation is written as it is made: fifty words of a few megabytes each
// take no more memory than five.
TEST(LookupToolMemory, DoesNotGrowWithTheNumberOfWords) {
    FixtureDictionary fixture;
    // 5000 phrases of about a kilobyte each make a document of around 5000 KiB.
    AddWordWithManyPhrases(fixture.Writer(), 5000);
    fixture.Finish();
    const Outcome one =
        Lookup({QStringLiteral("--dictionary"), fixture.Path(), QStringLiteral("lup")});
    const qsizetype documentKiB = one.out.size() / 1024;
    // Guards the measurement: with a small document, the growth looked for below would vanish in
    // the noise.
    ASSERT_GT(documentKiB, 4000);
    // A sanitizer keeps freed memory aside for a while, which would look like growth.
    qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":quarantine_size_mb=0");
    const auto peak = [&](int words) {
        QStringList arguments{QStringLiteral("--dictionary"), fixture.Path()};
        for (int i = 0; i < words; ++i) arguments << QStringLiteral("lup");
        return PeakMemoryOfLookup(arguments);
    };
    const long fiveWords = peak(5);
    // Fifty words print 45 documents more than five. At 5000 KiB each, keeping them would add
    // about 225000 KiB, far above the 50000 KiB allowed here; the slack of ten documents absorbs
    // the allocator's variation.
    EXPECT_LT(peak(50) - fiveWords, 10 * documentKiB);
}

// What the user typed comes back escaped too: nothing reaches the terminal as a control.
TEST_F(LookupToolTest, EchoesItsArgumentsEscaped) {
    struct Case {
        QStringList arguments;
        int status;  // 1 for an error, 2 for a mistake on the command line
    };
    // The escape character sits once in a file name, once in an option's name and once in an
    // option's value, since each is echoed by a different message.
    const Case cases[] = {
        {{QStringLiteral("--dictionary"), QStringLiteral("x\x1b]0;T\a"), QStringLiteral("lup")}, 1},
        {With({QStringLiteral("--colour\x1b[2J"), QStringLiteral("red")}), 2},
        {With({QStringLiteral("--format"), QStringLiteral("\x1b[2J")}), 2},
    };
    for (const Case& c : cases) {
        const Outcome run = Lookup(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.contains("\\x1b")) << run.err.toStdString();
        // Line ends are the only control characters let through. Where char is signed, bytes from
        // 0x80 up are negative and fail too, so the message must be plain ASCII.
        for (const char byte : run.err) EXPECT_TRUE(byte >= 0x20 || byte == '\n') << int(byte);
    }
}

// Each run must end within the harness's time limit: a hang fails as status -1.
TEST(LookupToolOnHostileFiles, RefusesWithOneLineOrPrintsOneEscapedLine) {
    QTemporaryDir dir;
    // The name matters: the expected messages begin with "vorez.bts", so every case is written to
    // this same path.
    const QString path = dir.filePath(QStringLiteral("vorez.bts"));
    for (const HostileDictionary& hostile : HostileDictionaries()) {
        // Both formats are tried, as each has its own way of making control characters harmless.
        // The file is written afresh for each run.
        for (const char* format : {"rtf", "text"}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(hostile.bytes);
            file.close();
            const Outcome run =
                Lookup({QStringLiteral("--dictionary"), path, QStringLiteral("--format"),
                        QLatin1String(format), QStringLiteral("c")});
            // An empty message marks a file that can be read and whose word is translated; all
            // others must fail.
            if (hostile.message.isEmpty()) {
                EXPECT_EQ(run.status, 0) << hostile.name << run.err.toStdString();
                EXPECT_EQ(run.out.count('\n'), 1) << hostile.name;
                // The final line end is cut off first, being the one control character the output
                // may hold.
                for (const char byte : run.out.chopped(1)) {
                    EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << hostile.name << int(byte);
                }
                if (format == std::string("rtf")) {
                    // RTF writes a byte as \' and two hex digits: the line feed after "c" becomes
                    // \'0a, escape \'1b, bell \'07, NUL \'00 and DEL \'7f, while the letters
                    // between them stay as they are.
                    EXPECT_TRUE(run.out.contains("c\\'0aasa\\'1b[2J\\'07\\'00\\'7f"))
                        << hostile.name << run.out.toStdString();
                }
            } else {
                EXPECT_EQ(run.status, 1) << hostile.name;
                // The listed message holds raw control characters where a table's name does, and
                // the tool prints them escaped, so the expected text goes through VisibleText too.
                // Comparing the whole of standard error also rules out any further line.
                EXPECT_EQ(run.err, "velta-lookup: " + VisibleText(hostile.message).toUtf8() + '\n')
                    << hostile.name;
                EXPECT_EQ(run.out, QByteArray()) << hostile.name;
            }
            // A lookup must leave the file as it found it, whether it was refused or read.
            QFile after(path);
            ASSERT_TRUE(after.open(QIODevice::ReadOnly));
            EXPECT_EQ(after.readAll(), hostile.bytes) << hostile.name;
        }
    }
}

}  // namespace
