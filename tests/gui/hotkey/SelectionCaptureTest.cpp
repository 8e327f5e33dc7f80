// The capture's order on fakes: this program's own selection, else the published selection,
// only then the copy (never into a terminal, only with every key up), the clipboard put back
// only when the copy took it; nothing captured changes nothing; a press meanwhile is ignored.
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <limits>

#include "Fakes.h"
#include "hotkey/SelectionCapture.h"

namespace {

using Outcome = SelectionSource::Outcome;

struct Rig {
    EventLog log;
    FakeMainWindow main{&log};
    FakeSelection* selection = nullptr;
    FakeClipboard* clipboard = nullptr;
    FakeKeys* keys = nullptr;
    FakeKeyboard* keyboard = nullptr;
    FakeFocusedWindow* focused = nullptr;
    QStringList errors;
    std::unique_ptr<SelectionCapture> capture;

    // `copied` is what the program in front copies on Ctrl+C (nullopt: nothing selected).
    explicit Rig(Outcome published, const QString& publishedText = {},
                 const std::optional<QString>& copied = std::nullopt) {
        auto fakeSelection = std::make_unique<FakeSelection>(log);
        auto fakeClipboard = std::make_unique<FakeClipboard>(log);
        auto fakeKeys = std::make_unique<FakeKeys>(log);
        auto fakeKeyboard = std::make_unique<FakeKeyboard>();
        auto fakeFocused = std::make_unique<FakeFocusedWindow>();
        selection = fakeSelection.get();
        clipboard = fakeClipboard.get();
        keys = fakeKeys.get();
        keyboard = fakeKeyboard.get();
        focused = fakeFocused.get();
        selection->published = {published, publishedText};
        fakeKeys->onCopy = [this, copied] {
            if (copied) clipboard->TakenBy(*copied);
        };
        capture = std::make_unique<SelectionCapture>(
            main,
            CaptureServices{std::move(fakeSelection), std::move(fakeClipboard), std::move(fakeKeys),
                            std::move(fakeKeyboard), std::move(fakeFocused), log.Pause(),
                            [this](const QString& reason) {
                                errors.append(reason);
                                log.Add(QStringLiteral("error ") + reason);
                            }});
        main.edit.setText(QStringLiteral("previous"));
    }
};

const QStringList kCopy{QStringLiteral("down 17"), QStringLiteral("down 67"),
                        QStringLiteral("up 67"), QStringLiteral("up 17")};

QStringList Steps(std::initializer_list<QStringList> parts) {
    QStringList steps;
    for (const QStringList& part : parts) steps += part;
    return steps;
}

}  // namespace

class SelectionCaptureTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void publishedSelectionNeedsNoKeyAndNoClipboard() {
        Rig rig(Outcome::Text, QStringLiteral(u" \t așa \r\n"));
        QCOMPARE(rig.capture->CaptureSelection(), QString());
        QVERIFY(rig.main.nothingBecause.isEmpty());
        QCOMPARE(rig.log.entries,
                 QStringList({QStringLiteral("read selection 300"), QStringLiteral("BringToFront"),
                              // Trimmed, and s with comma below as the store spells it.
                              QStringLiteral(u"ArmWordResolution box=aşa")}));
    }

    void withoutPublishedSelectionTheCopyRunsAndTheClipboardComesBack_data() {
        QTest::addColumn<int>("published");
        QTest::addColumn<QString>("publishedText");
        QTest::newRow("no selection") << int(Outcome::Nothing) << QString();
        QTest::newRow("blanks only") << int(Outcome::Text) << QStringLiteral(" \t");
    }

    void withoutPublishedSelectionTheCopyRunsAndTheClipboardComesBack() {
        QFETCH(int, published);
        QFETCH(QString, publishedText);
        Rig rig(Outcome(published), publishedText, QStringLiteral("casa"));
        const ClipboardSnapshot before = rig.clipboard->held;
        rig.capture->CaptureSelection();
        QCOMPARE(rig.log.entries,
                 Steps({{QStringLiteral("read selection 300"), QStringLiteral("save 1000")},
                        kCopy,
                        {QStringLiteral("wait for a copy 500"), QStringLiteral("text"),
                         QStringLiteral("restore"), QStringLiteral("BringToFront"),
                         QStringLiteral("ArmWordResolution box=casa")}}));
        QCOMPARE(rig.clipboard->held.targets, before.targets);
        QVERIFY(rig.errors.isEmpty());
    }

    // Whatever stops the copy, nothing captured leaves the box as it was, translates nothing
    // and says why.
    void nothingCapturedChangesNothing_data() {
        QTest::addColumn<int>("published");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QStringList>("programClass");
        QTest::addColumn<int>("downLooks");
        QTest::addColumn<bool>("copies");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("why");
        const QStringList gedit{QStringLiteral("gedit"), QStringLiteral("Gedit")};
        const QString nothing = QStringLiteral("Nothing selected");
        QTest::newRow("a selection that does not come")
            << int(Outcome::Refused) << QString() << gedit << 0 << true << true
            << QStringLiteral("The selected text did not come in time");
        QTest::newRow("a selection that cannot be read")
            << int(Outcome::Refused) << QStringLiteral("wl-paste cannot be run") << gedit << 0
            << true << true << QStringLiteral("wl-paste cannot be run");
        QTest::newRow("xterm") << int(Outcome::Nothing) << QString()
                               << QStringList{QStringLiteral("xterm"), QStringLiteral("XTerm")} << 0
                               << true << true << nothing;
        QTest::newRow("konsole, by its class")
            << int(Outcome::Nothing) << QString()
            << QStringList{QStringLiteral("konsole-main"), QStringLiteral("konsole")} << 0 << true
            << true << nothing;
        QTest::newRow("no program in front")
            << int(Outcome::Nothing) << QString() << QStringList() << 0 << true << true << nothing;
        QTest::newRow("keys held all along")
            << int(Outcome::Nothing) << QString() << gedit << std::numeric_limits<int>::max()
            << true << true << nothing;
        QTest::newRow("nothing selected there")
            << int(Outcome::Nothing) << QString() << gedit << 0 << false << true << nothing;
        QTest::newRow("a clipboard that cannot be read")
            << int(Outcome::Nothing) << QString() << gedit << 0 << true << false << nothing;
    }

    void nothingCapturedChangesNothing() {
        QFETCH(int, published);
        QFETCH(QString, problem);
        QFETCH(QStringList, programClass);
        QFETCH(int, downLooks);
        QFETCH(bool, copies);
        QFETCH(bool, readable);
        QFETCH(QString, why);
        Rig rig(Outcome(published), {},
                copies ? std::optional<QString>(QStringLiteral("casa")) : std::nullopt);
        rig.selection->published.problem = problem;
        rig.focused->programClass = programClass;
        rig.keyboard->downLooks = downLooks;
        if (!readable) {
            rig.clipboard->saveResult = ClipboardSnapshot{true, {}, {QStringLiteral("TARGETS")}};
        }
        const ClipboardSnapshot before = rig.clipboard->held;
        QCOMPARE(rig.capture->CaptureSelection(), why);
        QCOMPARE(rig.main.nothingBecause, QStringList{why});
        QCOMPARE(rig.main.edit.text(), QStringLiteral("previous"));
        QCOMPARE(rig.main.broughtToFront, 1);
        QCOMPARE(rig.main.resolutionsArmed, 0);
        QVERIFY(!rig.log.entries.contains(QStringLiteral("restore")));
        QCOMPARE(rig.clipboard->held.targets, before.targets);
    }

    // A clipboard manager that takes the clipboard back whenever its owner leaves: the user's
    // clipboard still comes back as it was, and only what the copy changed counts as copied.
    void aClipboardKeeperGetsTheUsersClipboardBack_data() {
        QTest::addColumn<bool>("userOwnerGone");
        QTest::addColumn<bool>("copies");
        QTest::addColumn<bool>("copierEnds");
        QTest::addColumn<QString>("box");
        QTest::newRow("a word copied") << false << true << false << QStringLiteral("casa");
        QTest::newRow("the keeper holds the user's clipboard")
            << true << true << false << QStringLiteral("casa");
        QTest::newRow("the copying program ends at once")
            << false << true << true << QStringLiteral("casa");
        QTest::newRow("nothing selected") << false << false << false << QStringLiteral("previous");
        QTest::newRow("nothing selected, the keeper holding it")
            << true << false << false << QStringLiteral("previous");
    }

    void aClipboardKeeperGetsTheUsersClipboardBack() {
        QFETCH(bool, userOwnerGone);
        QFETCH(bool, copies);
        QFETCH(bool, copierEnds);
        QFETCH(QString, box);
        Rig rig(Outcome::Nothing);
        FakeClipboard& clipboard = *rig.clipboard;
        clipboard.held.targets = {
            {QStringLiteral("UTF8_STRING"), QStringLiteral("UTF8_STRING"), 8,
             QStringLiteral(u"ţară").toUtf8()},
            {QStringLiteral("text/html"), QStringLiteral("text/html"), 8, "<b>ţară</b>"},
            {QStringLiteral("application/x-empty"), QStringLiteral("STRING"), 8, {}}};
        const ClipboardSnapshot before = clipboard.held;
        clipboard.StartKeeper();
        if (userOwnerGone) clipboard.OwnerLeaves();
        rig.keys->onCopy = [&] {
            if (!copies) return;
            clipboard.TakenBy(QStringLiteral("casa"));
            if (copierEnds) clipboard.OwnerLeaves();
        };
        rig.capture->CaptureSelection();
        QVERIFY(clipboard.held.hadOwner);
        QCOMPARE(clipboard.held.targets, before.targets);
        QCOMPARE(rig.main.edit.text(), box);
        QCOMPARE(rig.log.entries.count(QStringLiteral("restore")), copies ? 1 : 0);
    }

    void theCopyWaitsForTheKeysToComeUp() {
        Rig rig(Outcome::Nothing, {}, QStringLiteral("casa"));
        rig.keyboard->downLooks = 3;
        rig.capture->CaptureSelection();
        QCOMPARE(rig.log.entries.mid(1, 5),
                 Steps({{QStringLiteral("save 1000"), QStringLiteral("pause 5"),
                         QStringLiteral("pause 5"), QStringLiteral("pause 5")},
                        kCopy.mid(0, 1)}));
        QCOMPARE(rig.main.edit.text(), QStringLiteral("casa"));
    }

    void aKeyPressedWhileTheClipboardIsSavedSendsNoKey() {
        Rig rig(Outcome::Nothing, {}, QStringLiteral("casa"));
        rig.clipboard->onSave = [&rig] {
            rig.keyboard->downLooks = std::numeric_limits<int>::max();
        };
        const ClipboardSnapshot before = rig.clipboard->held;
        rig.capture->CaptureSelection();
        QVERIFY(!rig.log.entries.contains(kCopy.front()));
        QVERIFY(!rig.log.entries.contains(QStringLiteral("restore")));
        QCOMPARE(rig.clipboard->held.targets, before.targets);
        QCOMPARE(rig.main.edit.text(), QStringLiteral("previous"));
    }

    void anUnknownKeyboardSendsNoKey() {
        Rig rig(Outcome::Nothing, {}, QStringLiteral("casa"));
        rig.keyboard->known = false;
        rig.capture->CaptureSelection();
        QVERIFY(!rig.log.entries.contains(kCopy.front()));
    }

    void aFailedRestoreIsShownAndTheTextStillArrives() {
        Rig rig(Outcome::Nothing, {}, QStringLiteral("casa"));
        rig.clipboard->restoreFailure = QStringLiteral("the clipboard is held");
        rig.capture->CaptureSelection();
        QCOMPARE(rig.errors, QStringList{QStringLiteral("the clipboard is held")});
        QCOMPARE(rig.main.edit.text(), QStringLiteral("casa"));
        QCOMPARE(rig.main.resolutionsArmed, 1);
    }

    void aPressDuringACaptureIsIgnored() {
        Rig rig(Outcome::Nothing, {}, QStringLiteral("casa"));
        rig.keyboard->downLooks = 1;
        rig.log.onPause = [&](int) { rig.capture->CaptureSelection(); };
        rig.capture->CaptureSelection();
        QCOMPARE(rig.log.entries.count(QStringLiteral("read selection 300")), 1);
        QCOMPARE(rig.main.resolutionsArmed, 1);
        QVERIFY(!rig.capture->IsRunning());
    }

    void ownFocusedSelectionIsTakenDirectly() {
        Rig rig(Outcome::Text, QStringLiteral("published"));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* line = new QLineEdit(QStringLiteral("o carte bună"));
        layout->addWidget(line);
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) QSKIP("no window manager to activate it");
        line->setFocus();
        line->setSelection(2, 5);
        rig.capture->CaptureSelection();
        QCOMPARE(rig.main.edit.text(), QStringLiteral("carte"));
        QVERIFY(!rig.log.entries.contains(QStringLiteral("read selection 300")));

        // Nothing selected in our own control: nothing, and the program in front is not asked.
        line->deselect();
        rig.main.edit.setText(QStringLiteral("previous"));
        rig.capture->CaptureSelection();
        QCOMPARE(rig.main.edit.text(), QStringLiteral("previous"));
        QVERIFY(!rig.log.entries.contains(QStringLiteral("read selection 300")));
    }
};

QTEST_MAIN(SelectionCaptureTest)
#include "SelectionCaptureTest.moc"
