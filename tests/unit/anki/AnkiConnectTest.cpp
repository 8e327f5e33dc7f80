/*
 * Drives the AnkiConnect client against a fake server in the same thread, or against a port with
 * no listener, and checks the answers and in places the requests sent. Answers arrive through
 * callbacks, so the helpers store them in an optional and turn the event loop until it is filled;
 * that same loop runs the fake's sockets. The fake's collection and refusals must be set before
 * the call that uses them, and its recorded requests are read once the answer is in. The last test
 * needs no network: it checks how a field mapping is turned into text and back.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <optional>

#include "FakeAnkiConnect.h"
#include "anki/AnkiConnect.h"
#include "anki/AnkiNotes.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class AnkiConnectTest : public ::testing::Test {
  protected:
    // Sockets and timers need an application object. Both variables are static because
    // QCoreApplication keeps a reference to argc, which must live as long as the application does.
    static void SetUpTestSuite() {
        static int argc = 0;
        static QCoreApplication app(argc, nullptr);
    }
    template <typename T>
    static T Wait(std::optional<T>& answer) {
        QElapsedTimer waited;
        waited.start();
        // Client and fake server share this thread, so neither gets further unless events are
        // processed here. The 10 s limit ends a test whose callback is not called; it lies well
        // above the client timeouts of 500 and 2000 ms.
        while (!answer && waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        // EXPECT does not stop the test, so the return below must cope with an empty optional: it
        // yields a default T.
        EXPECT_TRUE(answer.has_value()) << "no answer";
        return answer.value_or(T());
    }
    using Names = std::pair<QStringList, QString>;
    // Gives the names first and the error sentence second; a successful call leaves the error
    // empty.
    static Names DeckNames(AnkiConnect& anki) {
        std::optional<Names> answer;
        anki.DeckNames([&](const QStringList& n, const QString& e) { answer = Names{n, e}; });
        return Wait(answer);
    }
    // Makes one note per word, in the order of the words, since both lists go to AddNotes
    // together. Each note has the translation "t", which the mapping puts in the field Back.
    static AnkiConnect::Outcome Add(AnkiConnect& anki, const QStringList& words) {
        std::vector<StudyNote> notes;
        for (const QString& word : words) notes.push_back({word, u"t"_s, {}, u"ro-en"_s, {}});
        AnkiTarget target{
            u"Cuvinte"_s, u"Basic"_s, {{u"Front"_s, u"Word"_s}, {u"Back"_s, u"Translation"_s}}};
        std::optional<AnkiConnect::Outcome> outcome;
        anki.AddNotes(AnkiNotesJson(notes, target), words,
                      [&](const AnkiConnect::Outcome& o) { outcome = o; });
        return Wait(outcome);
    }
};

TEST_F(AnkiConnectTest, ListsDecksNoteTypesAndFieldsWithDocumentedRequests) {
    FakeAnkiConnect fake(FakeAnkiConnect::Mode::Anki);
    AnkiConnect anki(fake.Url(), 2000);
    EXPECT_EQ(DeckNames(anki), (Names{{u"Default"_s, u"Cuvinte"_s}, QString()}));
    std::optional<Names> fields;
    anki.NoteTypeFields(u"Basic"_s, [&](const QStringList& n, const QString& e) {
        fields = Names{n, e};
    });
    EXPECT_EQ(Wait(fields).first, (QStringList{u"Front"_s, u"Back"_s}));
    // One request per call: index 0 belongs to DeckNames, index 1 to NoteTypeFields.
    ASSERT_EQ(fake.requests.size(), 2);
    EXPECT_EQ(fake.requests[0], (QJsonObject{{u"action"_s, u"deckNames"_s}, {u"version"_s, 6}}));
    EXPECT_EQ(fake.requests[1][u"params"_s][u"modelName"_s].toString(), u"Basic"_s);
}

TEST_F(AnkiConnectTest, AddsNewNotesAndReportsDuplicatesAndRefusals) {
    FakeAnkiConnect fake(FakeAnkiConnect::Mode::Anki);
    fake.inCollection = {u"casă"_s};
    fake.refused = {u"masă"_s};
    AnkiConnect anki(fake.Url(), 2000);
    // One word for each result: casă is already in the collection, masă gets null from addNotes,
    // and pâine gets an id. The first request asks which notes can be added, the second adds pâine
    // and masă.
    const AnkiConnect::Outcome outcome = Add(anki, {u"casă"_s, u"pâine"_s, u"masă"_s});
    EXPECT_EQ(outcome.added, QStringList{u"pâine"_s});
    EXPECT_EQ(outcome.duplicates, QStringList{u"casă"_s});
    EXPECT_EQ(outcome.refused, QStringList{u"masă"_s});
    EXPECT_TRUE(outcome.error.isEmpty());
    ASSERT_EQ(fake.requests.size(), 2);
    // The duplicate is not sent again.
    const QJsonArray sent = fake.requests[1][u"params"_s][u"notes"_s].toArray();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0][u"deckName"_s].toString(), u"Cuvinte"_s);
    EXPECT_EQ(sent[0][u"fields"_s][u"Back"_s].toString(), u"t"_s);
    // The default of true makes the check fail also when the option is missing from the note.
    EXPECT_FALSE(sent[0][u"options"_s][u"allowDuplicate"_s].toBool(true));
}

TEST_F(AnkiConnectTest, EveryFaultGivesOneSentenceAndNoHang) {
    struct Case {
        FakeAnkiConnect::Mode mode;
        const char* says;
    };
    const Case cases[] = {
        {FakeAnkiConnect::Mode::Error, "collection is not available"},
        {FakeAnkiConnect::Mode::Slow, "did not answer within 0.5 s"},
        {FakeAnkiConnect::Mode::Garbage, "Something other than AnkiConnect"},
        {FakeAnkiConnect::Mode::Closed, "closed the connection"},
        // A banner that is no HTTP, then the end: Qt sees no answer at all.
        {FakeAnkiConnect::Mode::NotHttp, "closed the connection"},
        {FakeAnkiConnect::Mode::NotFound, "Something other than AnkiConnect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        FakeAnkiConnect fake(c.mode);
        // The 500 ms given here are the "0.5 s" in the sentence expected for Slow.
        AnkiConnect anki(fake.Url(), 500);
        QElapsedTimer timer;
        timer.start();
        const Names answer = DeckNames(anki);
        EXPECT_TRUE(answer.first.isEmpty());
        EXPECT_TRUE(answer.second.contains(QLatin1String(c.says))) << answer.second.toStdString();
        // Leaves room above the 500 ms timeout but stays below the 10 s of Wait, so a client that
        // relies on Wait to end is noticed.
        EXPECT_LT(timer.elapsed(), 3000);
        // Nothing is claimed added when the first question already fails.
        const AnkiConnect::Outcome outcome = Add(anki, {u"casă"_s});
        EXPECT_TRUE(outcome.added.isEmpty());
        EXPECT_FALSE(outcome.error.isEmpty());
    }
}

TEST_F(AnkiConnectTest, NoAnkiRunningSaysSo) {
    quint16 port = 0;
    {
        // Listening without a port number makes the system pick a free one. The probe closes at
        // the end of the block, so the client then finds no listener at that port.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        port = probe.serverPort();
    }
    AnkiConnect anki(QUrl(u"http://127.0.0.1:%1"_s.arg(port)), 2000);
    EXPECT_TRUE(DeckNames(anki).second.contains(u"Anki is not running"_s));
}

TEST(AnkiTarget, TheFieldMappingSurvivesTheSettingsLine) {
    // The space, the equals sign and the quotes in the field names would break a plain name=value
    // line, so they show that the text form escapes them.
    AnkiTarget target{u"d"_s, u"n"_s, {{u"Front side"_s, u"Word"_s}, {u"Back=\"x\""_s, u"Note"_s}}};
    EXPECT_EQ(AnkiTarget::FieldsFromLine(target.FieldsLine()), target.fields);
    EXPECT_FALSE(target.FieldsLine().contains(u'\n'));
    // "Nonsense" is no source a field can be filled from, so the entry is dropped and the map ends
    // up empty.
    EXPECT_TRUE(AnkiTarget::FieldsFromLine(u"{\"Front\": \"Nonsense\"}"_s).isEmpty());
    EXPECT_EQ(AnkiTarget::FirstMapping({u"Front"_s, u"Back"_s}),
              (QMap<QString, QString>{{u"Front"_s, u"Word"_s}, {u"Back"_s, u"Translation"_s}}));
}

}  // namespace
