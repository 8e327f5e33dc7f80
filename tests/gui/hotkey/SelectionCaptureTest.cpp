// The capture's order on fakes: this program's own selection, else the published selection,
// only then, when allowed, the copy (never into a terminal or a program whose Ctrl+C is not
// Copy, never while Ctrl+C is taken or the clipboard is a secret or cannot be saved whole, only
// with every key up), the clipboard put back when the copy took it, even late; nothing captured
// changes nothing and says why; a press meanwhile is ignored.
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <limits>

#include "Fakes.h"
#include "hotkey/SelectionCapture.h"

namespace {

using Outcome = SelectionSource::Outcome;

// One SelectionCapture wired to fakes, built anew for each scenario. The capture receives the
// fakes through unique_ptrs; the raw pointers here let a test set them up before
// CaptureSelection() and inspect them afterwards, so they are good only while the capture lives.
// The fakes write their steps to the shared log, which is how tests check order as well as result.
// The capture is declared last and so destroyed first, while the log and the main window still
// exist. Callbacks hold the address of the Rig, so it must stay where it was built.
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
                 const std::optional<QString>& copied = std::nullopt, bool copyPath = true) {
        auto fakeSelection = std::make_unique<FakeSelection>(log);
        auto fakeClipboard = std::make_unique<FakeClipboard>(log);
        auto fakeKeys = std::make_unique<FakeKeys>(log);
        auto fakeKeyboard = std::make_unique<FakeKeyboard>();
        auto fakeFocused = std::make_unique<FakeFocusedWindow>();
        // Taken before the unique_ptrs are moved into the services below; after the move get()
        // would return null.
        selection = fakeSelection.get();
        clipboard = fakeClipboard.get();
        keys = fakeKeys.get();
        keyboard = fakeKeyboard.get();
        focused = fakeFocused.get();
        selection->published = {published, publishedText};
        // Stands for the program in front answering Ctrl+C. With nullopt the clipboard is left
        // alone, as when nothing is selected there. The text is captured by value because the
        // constructor's argument is gone when this runs.
        fakeKeys->onCopy = [this, copied] {
            if (copied) clipboard->TakenBy(*copied);
        };
        capture = std::make_unique<SelectionCapture>(
            main,
            CaptureServices{std::move(fakeSelection), std::move(fakeClipboard), std::move(fakeKeys),
                            std::move(fakeKeyboard), std::move(fakeFocused), log.Pause(),
                            [this](const QString& reason) {
                                // Kept twice: the list gives the bare reasons, the log their place
                                // among the other steps.
                                errors.append(reason);
                                log.Add(QStringLiteral("error ") + reason);
                            }});
        // The copy path is on in a Rig unless the test passes false, so a test that expects no key
        // must get that from the capture's own checks.
        capture->AllowCopyPath(copyPath);
        // A marker: tests that expect no capture check that the box still says this.
        main.edit.setText(QStringLiteral("previous"));
    }

    // Looks for the first event of kCopy, so even a sequence broken off after it counts as sent.
    bool SentKeys() const { return log.entries.contains(QStringLiteral("down 17")); }
};

// A save that got some content but lacks one target. The capture must treat it as failed, since
// restoring it would lose the missing part of the user's clipboard.
ClipboardSnapshot Incomplete(const QString& missing) {
    ClipboardSnapshot snapshot = FakeClipboard::Holding(QStringLiteral("first"));
    snapshot.missing = QStringList{missing};
    return snapshot;
}

// The second key goes down and up while the first is held, and the first is released last. Tests
// compare the whole list, so a key left down or released out of order fails.
const QStringList kCopy{QStringLiteral("down 17"), QStringLiteral("down 67"),
                        QStringLiteral("up 67"), QStringLiteral("up 17")};

// Joins lists into one expected log, so that kCopy can stand between single steps.
QStringList Steps(std::initializer_list<QStringList> parts) {
    QStringList steps;
    for (const QStringList& part : parts) steps += part;
    return steps;
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The log comparisons are mostly exact, so adding,
// dropping or reordering a step in the capture fails here even if the captured text is right.
class SelectionCaptureTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void publishedSelectionNeedsNoKeyAndNoClipboard() {
        Rig rig(Outcome::Text, QStringLiteral(u" \t așa \r\n"));
        // The return value is the reason nothing was captured, so success returns an empty string.
        QCOMPARE(rig.capture->CaptureSelection(), QString());
        QVERIFY(rig.main.nothingBecause.isEmpty());
        QCOMPARE(rig.log.entries,
                 QStringList({QStringLiteral("read selection 300"), QStringLiteral("BringToFront"),
                              // Trimmed, and s with comma below as the store spells it.
                              QStringLiteral(u"ArmWordResolution box=aşa")}));
    }

    // The outcome travels as an int and is cast back in the test, which spares registering the
    // enum as a metatype.
    void withoutPublishedSelectionTheCopyRunsAndTheClipboardComesBack_data() {
        QTest::addColumn<int>("published");
        QTest::addColumn<QString>("publishedText");
        QTest::newRow("no selection") << int(Outcome::Nothing) << QString();
        // Text that trims to nothing counts as no selection, so the capture goes on to the copy
        // instead of delivering an empty word.
        QTest::newRow("blanks only") << int(Outcome::Text) << QStringLiteral(" \t");
    }

    void withoutPublishedSelectionTheCopyRunsAndTheClipboardComesBack() {
        QFETCH(int, published);
        QFETCH(QString, publishedText);
        Rig rig(Outcome(published), publishedText, QStringLiteral("casa"));
        const ClipboardSnapshot before = rig.clipboard->held;
        rig.capture->CaptureSelection();
        // The order matters. The clipboard is saved before any key is sent, or there would be
        // nothing to put back; the copied text is read before the restore replaces it; the window
        // comes to the front after the keys, or they would go to this program. No late watch
        // appears, as the copy came in time.
        QCOMPARE(rig.log.entries,
                 Steps({{QStringLiteral("read selection 300"), QStringLiteral("save 1000"),
                         QStringLiteral("taken? 2 67")},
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
        // The published outcome and its problem describe the first source; the remaining inputs
        // describe the copy path.
        QTest::addColumn<int>("published");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QStringList>("programClass");
        QTest::addColumn<int>("downLooks");
        QTest::addColumn<bool>("copies");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("why");
        const QStringList gedit{QStringLiteral("gedit"), QStringLiteral("Gedit")};
        const QString nothing = QStringLiteral("Nothing selected");
        // Refused ends the capture without trying the copy. The program would copy "casa" if
        // asked, so a wrong fall-through would show up in the box. With no problem given, the
        // reason is the general one about time.
        QTest::newRow("a selection that does not come")
            << int(Outcome::Refused) << QString() << gedit << 0 << true << true
            << QStringLiteral("The selected text did not come in time");
        // A problem named by the selection source is passed on word for word as the reason.
        QTest::newRow("a selection that cannot be read")
            << int(Outcome::Refused) << QStringLiteral("wl-paste cannot be run") << gedit << 0
            << true << true << QStringLiteral("wl-paste cannot be run");
        // The one row where the keys get a program that copies nothing: the clipboard does not
        // change, so there is nothing to restore.
        QTest::newRow("nothing selected there")
            << int(Outcome::Nothing) << QString() << gedit << 0 << false << true << nothing;
        // The program would copy, but the incomplete save must stop the capture before the keys.
        QTest::newRow("a clipboard that cannot be read")
            << int(Outcome::Nothing) << QString() << gedit << 0 << true << false
            << QStringLiteral("Nothing selected (the clipboard could not be saved)");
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
        rig.focused->program.classNames = programClass;
        rig.keyboard->downLooks = downLooks;
        // Replaces just what the save returns. The clipboard's real content stays in held, so the
        // comparison below still shows whether it was touched.
        if (!readable) rig.clipboard->saveResult = Incomplete(QStringLiteral("TARGETS"));
        const ClipboardSnapshot before = rig.clipboard->held;
        // The same reason must reach the caller, the main window's record and, once, the user.
        QCOMPARE(rig.capture->CaptureSelection(), why);
        QCOMPARE(rig.main.nothingBecause, QStringList{why});
        QCOMPARE(rig.main.edit.text(), QStringLiteral("previous"));
        // The window comes to the front after a failure too, so the user sees the message.
        QCOMPARE(rig.main.broughtToFront, 1);
        QCOMPARE(rig.main.resolutionsArmed, 0);
        QVERIFY(!rig.log.entries.contains(QStringLiteral("restore")));
        QCOMPARE(rig.clipboard->held.targets, before.targets);
        QCOMPARE(rig.main.told.size(), 1);
    }

    // With the copy path off, as it is unless the user turns it on: no key, no clipboard.
    void theCopyPathIsOffByDefault() {
        // The program in front would copy "casa", and the log still has no save and no key: the
        // capture ends after reading the published selection.
        Rig rig(Outcome::Nothing, {}, QStringLiteral("casa"), false);
        rig.capture->CaptureSelection();
        QCOMPARE(rig.log.entries,
                 QStringList({QStringLiteral("read selection 300"), QStringLiteral("BringToFront"),
                              QStringLiteral("TellUser Nothing selected")}));
        QCOMPARE(rig.main.edit.text(), QStringLiteral("previous"));
    }

    // Each reason the copy is not risked: no key is sent, the clipboard stays the user's, and
    // the user is told.
    void theCopyIsNotRiskedWhereItCouldHarm() {
        // Arrange changes a fresh Rig before the capture; told is the whole message the user must
        // get.
        struct Case {
            const char* name;
            std::function<void(Rig&)> arrange;
            QString told;
        };
        // Builds the arrange step for a given program. The inner lambda copies its captures, since
        // it runs from the table long after the arguments are gone.
        const auto program = [](const QStringList& names, const QString& executable,
                                bool pty = false) {
            return [=](Rig& rig) { rig.focused->program = {names, executable, pty, 0x1200007}; };
        };
        const QString terminal =
            QStringLiteral("Nothing selected (VELTA sends no Ctrl+C to a terminal)");
        // A terminal is recognised by any one of its class name, its executable or its process:
        // the row under the name "notes" with the flag set has nothing else to give it away. A
        // program without any names is refused as well, because what Ctrl+C does there is unknown.
        const QList<Case> cases{
            {"xterm by name",
             program({QStringLiteral("xterm"), QStringLiteral("XTerm")}, QStringLiteral("xterm")),
             terminal},
            {"pterm: term in its name",
             program({QStringLiteral("pterm"), QStringLiteral("Pterm")}, QStringLiteral("pterm")),
             terminal},
            {"konsole by its class, its process unknown",
             program({QStringLiteral("konsole-main"), QStringLiteral("konsole")}, {}), terminal},
            {"kitty by its executable",
             program({QStringLiteral("notes"), QStringLiteral("Notes")}, QStringLiteral("kitty")),
             terminal},
            {"a terminal under another name, by its process",
             program({QStringLiteral("notes"), QStringLiteral("Notes")}, QStringLiteral("notes"),
                     true),
             terminal},
            {"Emacs",
             program({QStringLiteral("emacs"), QStringLiteral("Emacs")},
                     QStringLiteral("emacs-gtk")),
             QStringLiteral("Nothing selected (Ctrl+C is not Copy in this program)")},
            {"no program in front", program({}, {}),
             QStringLiteral(
                 "Nothing selected (VELTA cannot tell what this program does with Ctrl+C)")},
            {"Ctrl+C taken by another program", [](Rig& rig) { rig.keys->ctrlCTaken = true; },
             QStringLiteral("Nothing selected (another program has taken Ctrl+C)")},
            {"a secret on the clipboard",
             [](Rig& rig) {
                 // No target is filled in, just the flag, so the refusal must come from the secret
                 // mark and have its own message.
                 ClipboardSnapshot secret;
                 secret.hadOwner = true;
                 secret.secret = true;
                 rig.clipboard->saveResult = secret;
             },
             QStringLiteral("Nothing selected (the clipboard holds a password)")},
            {"a target that answers too late",
             [](Rig& rig) { rig.clipboard->saveResult = Incomplete(QStringLiteral("image/png")); },
             QStringLiteral("Nothing selected (the clipboard could not be saved)")},
            {"an owner that ended during the save",
             [](Rig& rig) { rig.clipboard->saveResult = Incomplete(QStringLiteral("text/html")); },
             QStringLiteral("Nothing selected (the clipboard could not be saved)")},
            {"keys held all along",
             [](Rig& rig) { rig.keyboard->downLooks = std::numeric_limits<int>::max(); },
             QStringLiteral("Nothing copied: keys were still held down after a second")},
            {"the focus moved during the save",
             [](Rig& rig) {
                 // The window in front changes after the save has begun, so the capture must look
                 // again before sending; the keys would otherwise land in a program that was not
                 // checked.
                 rig.clipboard->onSave = [&rig] { rig.focused->program.window = 0x1400002; };
             },
             QStringLiteral("Nothing selected")},
        };
        for (const Case& c : cases) {
            // Each case could copy "casa", so a key sent by mistake would show in the box as well
            // as in the log.
            Rig rig(Outcome::Nothing, {}, QStringLiteral("casa"));
            c.arrange(rig);
            const ClipboardSnapshot before = rig.clipboard->held;
            rig.capture->CaptureSelection();
            // The cases share one test function, so the name is passed along to tell which of them
            // failed.
            QVERIFY2(!rig.SentKeys(), c.name);
            QVERIFY2(!rig.log.entries.contains(QStringLiteral("restore")), c.name);
            QCOMPARE(rig.clipboard->held.targets, before.targets);
            QCOMPARE(rig.main.edit.text(), QStringLiteral("previous"));
            QCOMPARE(rig.main.told, QStringList{c.told});
        }
    }

    // The copy comes after the wait: the clipboard is watched and put back when it does.
    void aLateCopyIsUndone() {
        // No copied text: the keys go out, the wait for a copy ends without one, and the capture
        // reports nothing selected while a watch stays behind.
        Rig rig(Outcome::Nothing);
        const ClipboardSnapshot before = rig.clipboard->held;
        rig.capture->CaptureSelection();
        QVERIFY(rig.SentKeys());
        QVERIFY(rig.log.entries.contains(QStringLiteral("watch for a late copy 2000")));
        // The watch is tied to the window that got the keys, which tells its late copy from one
        // made elsewhere.
        QCOMPARE(rig.clipboard->lateCopier, rig.focused->program.window);
        QCOMPARE(rig.main.told, QStringList{QStringLiteral("Nothing selected")});
        // Comes after CaptureSelection() has returned. The old targets return, and the late word
        // must not reach the box.
        rig.clipboard->CopiesLate(QStringLiteral("casa"));
        QCOMPARE(rig.clipboard->held.targets, before.targets);
        QCOMPARE(rig.main.edit.text(), QStringLiteral("previous"));
    }

    // Ctrl+C in a password manager copies the password: it is neither taken nor left there.
    void aSecretCopiedByTheProgramInFrontIsNotTaken() {
        Rig rig(Outcome::Nothing);
        const ClipboardSnapshot before = rig.clipboard->held;
        // Replaces the Rig's own answer to Ctrl+C, so the clipboard is marked secret as soon as it
        // is taken. The save before it saw an ordinary clipboard and let the copy go ahead.
        rig.keys->onCopy = [&rig] {
            rig.clipboard->TakenBy(QStringLiteral("hunter2"));
            rig.clipboard->held.secret = true;
        };
        rig.capture->CaptureSelection();
        QCOMPARE(rig.main.edit.text(), QStringLiteral("previous"));
        QCOMPARE(rig.clipboard->held.targets, before.targets);
        QVERIFY(!rig.clipboard->held.secret);
    }

    // A clipboard manager that takes the clipboard back whenever its owner leaves: the user's
    // clipboard still comes back as it was, and only what the copy changed counts as copied.
    void aClipboardKeeperGetsTheUsersClipboardBack_data() {
        // The first column decides who owns the clipboard beforehand, the user's program or the
        // keeper; the third makes the copying program leave at once, so the keeper holds the
        // copied word by the time it is read.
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
        // Several formats, one of them empty and one whose type differs from its name: a restore
        // that kept only the text, or dropped empty data, would fail the comparison.
        clipboard.held.targets = {
            {QStringLiteral("UTF8_STRING"), QStringLiteral("UTF8_STRING"), 8,
             QStringLiteral(u"ţară").toUtf8()},
            {QStringLiteral("text/html"), QStringLiteral("text/html"), 8, "<b>ţară</b>"},
            {QStringLiteral("application/x-empty"), QStringLiteral("STRING"), 8, {}}};
        const ClipboardSnapshot before = clipboard.held;
        // Started before the owner leaves, or nobody would be there to take the clipboard over.
        clipboard.StartKeeper();
        if (userOwnerGone) clipboard.OwnerLeaves();
        rig.keys->onCopy = [&] {
            if (!copies) return;
            clipboard.TakenBy(QStringLiteral("casa"));
            if (copierEnds) clipboard.OwnerLeaves();
        };
        rig.capture->CaptureSelection();
        // Equal targets are not enough: somebody must own the clipboard again at the end, or it
        // could not be pasted from.
        QVERIFY(clipboard.held.hadOwner);
        QCOMPARE(clipboard.held.targets, before.targets);
        QCOMPARE(rig.main.edit.text(), box);
        // One restore after a copy and none without it, even when the keeper is the owner. A
        // second restore would mean the capture and the keeper were fighting over the clipboard.
        QCOMPARE(rig.log.entries.count(QStringLiteral("restore")), copies ? 1 : 0);
    }

    void theCopyWaitsForTheKeysToComeUp() {
        Rig rig(Outcome::Nothing, {}, QStringLiteral("casa"));
        // Three looks find a key down, so three pauses follow before the fourth look lets the copy
        // start.
        rig.keyboard->downLooks = 3;
        rig.capture->CaptureSelection();
        // Skips the selection read and takes six entries: the save, three pauses, the check
        // whether Ctrl+C is taken, and the first key event. Keys are thus waited for after the
        // save and before that check.
        QCOMPARE(rig.log.entries.mid(1, 6),
                 Steps({{QStringLiteral("save 1000"), QStringLiteral("pause 5"),
                         QStringLiteral("pause 5"), QStringLiteral("pause 5"),
                         QStringLiteral("taken? 2 67")},
                        kCopy.mid(0, 1)}));
        QCOMPARE(rig.main.edit.text(), QStringLiteral("casa"));
    }

    // Modifiers the user holds 400 ms after the key: waited for, and the copy goes through;
    // held past a second, nothing is sent.
    void modifiersHeldAWhileAreWaitedForUpToASecond() {
        Rig rig(Outcome::Nothing, {}, QStringLiteral("casa"));
        // 400 / 5 is 80 looks with a key down, each followed by a pause of 5 ms: 400 ms in all,
        // within the limit.
        rig.keyboard->downLooks = 400 / 5;
        rig.capture->CaptureSelection();
        QCOMPARE(rig.main.edit.text(), QStringLiteral("casa"));

        Rig held(Outcome::Nothing, {}, QStringLiteral("casa"));
        // 201 looks with a key down, one more than the 200 pauses of 5 ms that make up a second.
        // The wait is used up before the keys are free.
        held.keyboard->downLooks = 1000 / 5 + 1;
        held.capture->CaptureSelection();
        QCOMPARE(held.log.entries.count(QStringLiteral("pause 5")), 1000 / 5);
        QVERIFY(!held.SentKeys());
    }

    void aKeyPressedWhileTheClipboardIsSavedSendsNoKey() {
        Rig rig(Outcome::Nothing, {}, QStringLiteral("casa"));
        // The keys are up when the capture begins and go down during the save, so a look taken
        // only before the save would miss them.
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
        // A keyboard whose state cannot be read is not taken for one with every key up.
        rig.keyboard->known = false;
        rig.capture->CaptureSelection();
        QVERIFY(!rig.log.entries.contains(kCopy.front()));
    }

    void aFailedRestoreIsShownAndTheTextStillArrives() {
        Rig rig(Outcome::Nothing, {}, QStringLiteral("casa"));
        // The restore fails after the text has been read, so the failure goes to the error
        // callback and the word is still delivered and resolved.
        rig.clipboard->restoreFailure = QStringLiteral("the clipboard is held");
        rig.capture->CaptureSelection();
        QCOMPARE(rig.errors, QStringList{QStringLiteral("the clipboard is held")});
        QCOMPARE(rig.main.edit.text(), QStringLiteral("casa"));
        QCOMPARE(rig.main.resolutionsArmed, 1);
    }

    void aPressDuringACaptureIsIgnored() {
        Rig rig(Outcome::Nothing, {}, QStringLiteral("casa"));
        // Gives the capture one pause to make, and the hook below uses it to press the hotkey
        // again from inside the running capture. With every key up there would be no pause and no
        // second press.
        rig.keyboard->downLooks = 1;
        rig.log.onPause = [&](int) { rig.capture->CaptureSelection(); };
        rig.capture->CaptureSelection();
        QCOMPARE(rig.log.entries.count(QStringLiteral("read selection 300")), 1);
        QCOMPARE(rig.main.resolutionsArmed, 1);
        // The capture is over: the next press captures again.
        rig.log.onPause = nullptr;
        // The log is not cleared, so the count of two is one read from each capture that ran.
        rig.capture->CaptureSelection();
        QCOMPARE(rig.log.entries.count(QStringLiteral("read selection 300")), 2);
    }

    void ownFocusedSelectionIsTakenDirectly() {
        // The published text differs from the line's own, so the box shows which source was used.
        Rig rig(Outcome::Text, QStringLiteral("published"));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* line = new QLineEdit(QStringLiteral("o carte bună"));
        layout->addWidget(line);
        window.show();
        window.activateWindow();
        // The selection is taken directly only from a focused control, which needs an active
        // window; without one the test is skipped rather than failed.
        if (!QTest::qWaitForWindowActive(&window)) QSKIP("no window manager to activate it");
        line->setFocus();
        // Five characters from position 2 of "o carte bună" are "carte".
        line->setSelection(2, 5);
        rig.capture->CaptureSelection();
        QCOMPARE(rig.main.edit.text(), QStringLiteral("carte"));
        QVERIFY(!rig.log.entries.contains(QStringLiteral("read selection 300")));

        // Nothing selected in our own control: nothing, and the program in front is not asked.
        line->deselect();
        // The first capture left "carte" in the box, so the marker is set again.
        rig.main.edit.setText(QStringLiteral("previous"));
        rig.capture->CaptureSelection();
        QCOMPARE(rig.main.edit.text(), QStringLiteral("previous"));
        // The log still covers both captures, so neither of them may have asked for the published
        // selection.
        QVERIFY(!rig.log.entries.contains(QStringLiteral("read selection 300")));
    }
};

// The fixture needs a widget application too, as the last test opens a real window with a line
// edit.
QTEST_MAIN(SelectionCaptureTest)
#include "SelectionCaptureTest.moc"
