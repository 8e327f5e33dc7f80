#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "FixtureDictionary.h"
#include "HostileDictionaries.h"
#include "text/VisibleText.h"

namespace {

struct Outcome {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Outcome Lookup(const QStringList& arguments, const QByteArray& input = {},
               const QString& password = QString()) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELTA_DB_PASSWORD"), password);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VELTA_LOOKUP_PATH), arguments);
    process.write(input);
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
        w.AddRomanianWord(4, QStringLiteral("gol"), QStringLiteral("gol"), QStringLiteral("gol"));
        w.AddEnglishWord(1, QStringLiteral("wolf"));
        w.AddEnglishWord(2, QStringLiteral("hungry person"));
        w.AddEnglishWord(3, QStringLiteral("wash"));
        w.AddEnglishWord(4, QStringLiteral("house"));
        w.AddSense({1, 1, 1, 1, 1, 0, 0});
        w.AddSense({1, 2, 1, 1, 1, 0, 3});
        w.AddSense({2, 3, 2, 2, 1, 0, 0});
        w.AddSense({3, 4, 1, 1, 1, 0, 0});
        w.AddPhrase(QStringLiteral("lup de mare"), QStringLiteral("old salt"));
        w.AddRule(DictionaryWriter::Romanian, QStringLiteral("r"), QStringLiteral("elor"), 4,
                  QStringLiteral("ă"));
        m_fixture.Finish();
    }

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
    ASSERT_EQ(lines.size(), 4);
    QFile example(QStringLiteral(VELTA_RTF_FIXTURES "/translation_lup.rtf"));
    ASSERT_TRUE(example.open(QIODevice::ReadOnly));
    EXPECT_EQ(lines[0] + '\n', example.readAll());
    EXPECT_TRUE(lines[1].contains("\\ cas\xE3\\cf0"));  // nothing begins with z: the first entry
    EXPECT_EQ(lines[2], QByteArray());                  // an entry without senses
    EXPECT_EQ(lines[3], QByteArray());
}

TEST_F(LookupToolTest, ResolvesFormsAndShowsPlainTextInBothDirections) {
    struct Case {
        QStringList arguments;
        QByteArray input;
        QByteArray expected;
    };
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

TEST_F(LookupToolTest, ErrorsNameTheProblemAndPrintNothingElse) {
    struct Case {
        QStringList arguments;
        QByteArray input;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("--dictionary"), QStringLiteral("/nonexistent/vorez.bts"),
          QStringLiteral("lup")},
         {},
         "no such file"},
        {{QStringLiteral("--colour"), QStringLiteral("red")}, {}, "unknown option --colour"},
        {{QStringLiteral("--direction"), QStringLiteral("ro-fr")}, {}, "invalid value 'ro-fr'"},
        {{QStringLiteral("--format")}, {}, "needs a value"},
        {{}, "lup\n\xC3(\n", "word 2 is not valid UTF-8"},
    };
    for (const Case& c : cases) {
        const QStringList arguments =
            c.arguments.value(0) == QLatin1String("--dictionary") ? c.arguments : With(c.arguments);
        const Outcome run = Lookup(arguments, c.input);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_EQ(run.out, QByteArray()) << c.message;
    }
}

TEST_F(LookupToolTest, WorksBesideTheWindowAndRefusesAWrongKey) {
    {
        Database held(m_fixture.Path(), Database::Mode::ReadOnly, QString());
        const Outcome run = Lookup(With({QStringLiteral("lup")}));
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
    }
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
    while (!process.waitForFinished(20)) {
        if (!status.open(QIODevice::ReadOnly)) break;
        for (const QByteArray& line : status.readAll().split('\n')) {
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
    AddWordWithManyPhrases(fixture.Writer(), 5000);
    fixture.Finish();
    const Outcome one =
        Lookup({QStringLiteral("--dictionary"), fixture.Path(), QStringLiteral("lup")});
    const qsizetype documentKiB = one.out.size() / 1024;
    ASSERT_GT(documentKiB, 4000);
    // A sanitizer keeps freed memory aside for a while, which would look like growth.
    qputenv("ASAN_OPTIONS", qgetenv("ASAN_OPTIONS") + ":quarantine_size_mb=0");
    const auto peak = [&](int words) {
        QStringList arguments{QStringLiteral("--dictionary"), fixture.Path()};
        for (int i = 0; i < words; ++i) arguments << QStringLiteral("lup");
        return PeakMemoryOfLookup(arguments);
    };
    const long fiveWords = peak(5);
    EXPECT_LT(peak(50) - fiveWords, 10 * documentKiB);
}

// What the user typed comes back escaped too: nothing reaches the terminal as a control.
TEST_F(LookupToolTest, EchoesItsArgumentsEscaped) {
    for (const QStringList& arguments : {
             QStringList{QStringLiteral("--dictionary"), QStringLiteral("x\x1b]0;T\a"),
                         QStringLiteral("lup")},
             With({QStringLiteral("--colour\x1b[2J"), QStringLiteral("red")}),
             With({QStringLiteral("--format"), QStringLiteral("\x1b[2J")}),
         }) {
        const Outcome run = Lookup(arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains("\\x1b")) << run.err.toStdString();
        for (const char byte : run.err) EXPECT_TRUE(byte >= 0x20 || byte == '\n') << int(byte);
    }
}

// Each run must end within the harness's time limit: a hang fails as status -1.
TEST(LookupToolOnHostileFiles, RefusesWithOneLineOrPrintsOneEscapedLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vorez.bts"));
    for (const HostileDictionary& hostile : HostileDictionaries()) {
        for (const char* format : {"rtf", "text"}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(hostile.bytes);
            file.close();
            const Outcome run =
                Lookup({QStringLiteral("--dictionary"), path, QStringLiteral("--format"),
                        QLatin1String(format), QStringLiteral("c")});
            if (hostile.message.isEmpty()) {
                EXPECT_EQ(run.status, 0) << hostile.name << run.err.toStdString();
                EXPECT_EQ(run.out.count('\n'), 1) << hostile.name;
                for (const char byte : run.out.chopped(1)) {
                    EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << hostile.name << int(byte);
                }
                if (format == std::string("rtf")) {
                    EXPECT_TRUE(run.out.contains("c\\'0aasa\\'1b[2J\\'07\\'00\\'7f"))
                        << hostile.name << run.out.toStdString();
                }
            } else {
                EXPECT_EQ(run.status, 1) << hostile.name;
                EXPECT_EQ(run.err, "velta-lookup: " + VisibleText(hostile.message).toUtf8() + '\n')
                    << hostile.name;
                EXPECT_EQ(run.out, QByteArray()) << hostile.name;
            }
            QFile after(path);
            ASSERT_TRUE(after.open(QIODevice::ReadOnly));
            EXPECT_EQ(after.readAll(), hostile.bytes) << hostile.name;
        }
    }
}

}  // namespace
