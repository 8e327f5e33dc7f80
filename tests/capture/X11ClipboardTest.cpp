// The X11 side of the capture on a real X server, against owners of the tests' own: the
// clipboard saved and put back target for target and byte for byte, slow and dying owners,
// the hand-over to a clipboard manager, the PRIMARY selection, the keyboard's state.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "ToolProcess.h"
#include "platform/InputPlatform.h"

using namespace std::chrono_literals;

namespace {

// NAME:TYPE:FORMAT:FILE arguments for the selection tool, the files written in `folder`.
class OwnerTargets {
  public:
    // Goes with all its files when this object is destroyed. The tests therefore declare it before
    // the Background that gets the paths, so that the program is gone first.
    QTemporaryDir folder;
    QStringList args;

    // A file of the folder with these bytes.
    QString File(const QByteArray& bytes) {
        // The running number keeps every file apart, also when two targets have the same bytes:
        // the first is "0", the next "1".
        QString path = folder.filePath(QString::number(m_files++));
        QFile file(path);
        // Ends the whole run, for an owner started with a missing file would make the checks fail
        // for the wrong reason.
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
        file.write(bytes);
        return path;
    }
    void Add(const QString& name, const QString& type, int format, const QByteArray& bytes) {
        // The first arg fills %1 and %2 together, then each later one takes the lowest place left.
        // STRING of type STRING and format 8, added first, becomes "STRING:STRING:8:" and the path
        // of file "0".
        args << QStringLiteral("%1:%2:%3:%4").arg(name, type).arg(format).arg(File(bytes));
    }

  private:
    int m_files = 0;
};

// Bytes that start as a PNG does and go on at random, so that a lost, doubled or misplaced piece
// shows in a comparison. The fixed seed gives the same bytes on each run. `size` must be a
// multiple of 4, as only whole 32-bit words are filled and the rest would stay uninitialized, and
// at least 8 for the signature, which replaces as many bytes as it has.
QByteArray Image(qsizetype size) {
    QByteArray image(size, Qt::Uninitialized);
    QRandomGenerator generator(11);
    generator.fillRange(reinterpret_cast<quint32*>(image.data()), image.size() / 4);
    image.replace(0, 8, QByteArray("\x89PNG\r\n\x1a\n"));
    return image;
}

// The owner's TARGETS, one name a line, as it gives them.
QByteArray ListedTargets() {
    return RunToEnd(SelectionToolPath(), {QStringLiteral("targets"), QStringLiteral("clipboard")});
}

// The window of the tool's "window" mode, from its "ready WINDOW".
QByteArray WindowOf(Background& program) {
    // To be called once Ready() has held, since without the line the position is -1 and the cut
    // means nothing. "ready 4194307" and its line end give ready = 0 and the line end at 13, so 13
    // - 0 - 6 = 7 characters are taken from position 6.
    const QByteArray output = program.Output();
    const qsizetype ready = output.indexOf("ready ");
    return output.mid(ready + 6, output.indexOf('\n', ready) - ready - 6);
}

// Options go between the selection and the targets, as in "own clipboard --delay 400" followed by
// the NAME:TYPE:FORMAT:FILE arguments.
QStringList OwnArgs(const QString& selection, const QStringList& targets,
                    const QStringList& options = {}) {
    return QStringList{QStringLiteral("own"), selection} + options + targets;
}

}  // namespace

// The tests share the selections, the focus and the keyboard of one display, so nothing else may
// use it meanwhile. Each sets up the owner it needs and waits for Ready() before it reads, or it
// could meet the owner of the test before.
class X11ClipboardTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() {
        // A skip in initTestCase skips all the tests of the class, so none runs on another
        // platform plugin.
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
    }

    void everyTargetComesBackExactly() {
        OwnerTargets targets;
        const QByteArray romanian = QStringLiteral(u"ţară şi încă 31 de octeţi").toUtf8();
        targets.Add(QStringLiteral("UTF8_STRING"), QStringLiteral("UTF8_STRING"), 8, romanian);
        targets.Add(QStringLiteral("STRING"), QStringLiteral("STRING"), 8, "tara (latin-1)");
        // Name and type differ here, so a restore that gave the name as the type would not pass.
        targets.Add(QStringLiteral("TEXT"), QStringLiteral("STRING"), 8, "text as TEXT");
        targets.Add(QStringLiteral("COMPOUND_TEXT"), QStringLiteral("COMPOUND_TEXT"), 8,
                    "\x1b-Bcompound");
        targets.Add(QStringLiteral("text/html"), QStringLiteral("text/html"), 8, "<b>ţară</b>");
        // A target without bytes is still a target: it has to be saved with size 0 and offered
        // again, not counted as missing.
        targets.Add(QStringLiteral("application/x-empty"), QStringLiteral("STRING"), 8, {});
        // The length is given because the bytes hold zeros: without it the array would end after
        // the first byte.
        targets.Add(QStringLiteral("application/x-words"), QStringLiteral("CARDINAL"), 32,
                    QByteArray("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
        // 20971520 bytes are more than one X request carries under X.Org's default limit of 16
        // MiB, so the data cannot cross in a single piece.
        targets.Add(QStringLiteral("image/png"), QStringLiteral("image/png"), 8,
                    Image(20 * 1024 * 1024));
        Background owner(SelectionToolPath(), OwnArgs(QStringLiteral("clipboard"), targets.args));
        QVERIFY(owner.Ready());
        const QByteArray before = Dump();
        // One line for each target added above. This also keeps the comparison after the restore
        // from passing on two empty dumps.
        QCOMPARE(before.count('\n'), 8);

        const auto clipboard = CreateSystemClipboard();
        const ClipboardSnapshot snapshot = clipboard->Save(1000ms);
        QVERIFY(snapshot.hadOwner);
        QVERIFY2(snapshot.missing.isEmpty(), qPrintable(snapshot.missing.join(u' ')));
        QCOMPARE(snapshot.targets.size(), 8);
        // Index 5 is application/x-empty, the sixth one added: the snapshot keeps the owner's
        // order.
        QCOMPARE(snapshot.targets[5].data.size(), 0);

        // Another program takes the clipboard, as the copy does; then it is put back.
        const auto changes = clipboard->ChangeCount();
        RunToEnd(
            QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("printf copied | xclip -selection clipboard")});
        // The count was read before xclip started, so a change that came before this call is still
        // seen as one.
        QVERIFY(clipboard->WaitForChange(changes, 2000ms));
        QCOMPARE(clipboard->Text(300ms), std::optional<QString>(QStringLiteral("copied")));
        // Restore returns a value only when it did not put the snapshot back, so an empty result
        // is the success.
        QVERIFY(!clipboard->Restore(snapshot));
        // The first dump was answered by the tool, this one by the clipboard of this process, and
        // the text must be the same.
        QCOMPARE(Dump(), before);
        // Saved again from ourselves, it is still the same.
        QCOMPARE(clipboard->Save(1000ms).targets, snapshot.targets);
    }

    void aSlowOwnerCostsNoMoreThanTheBudget() {
        OwnerTargets targets;
        targets.Add(QStringLiteral("text/plain"), QStringLiteral("text/plain"), 8, "plain");
        targets.Add(QStringLiteral("text/html"), QStringLiteral("text/html"), 8, "<p>html</p>");
        // The delay holds for TARGETS too and is longer than Save waits for one answer. Save never
        // learns what is on offer, which is why TARGETS itself is the one name in `missing`.
        Background owner(SelectionToolPath(),
                         OwnArgs(QStringLiteral("clipboard"), targets.args,
                                 {QStringLiteral("--delay"), QStringLiteral("400")}));
        QVERIFY(owner.Ready());
        const auto clipboard = CreateSystemClipboard();
        QElapsedTimer clock;
        clock.start();
        const ClipboardSnapshot snapshot = clipboard->Save(1000ms);
        // The budget of 1000 ms and 100 ms of slack for a busy machine.
        QVERIFY2(clock.elapsed() < 1100, qPrintable(QString::number(clock.elapsed())));
        // Every answer came after its wait was over: none may pass for another target.
        QVERIFY(snapshot.targets.isEmpty());
        QCOMPARE(snapshot.missing, QStringList{QStringLiteral("TARGETS")});
    }

    void aLateAnswerNeverLandsUnderTheNextTarget() {
        OwnerTargets targets;
        targets.Add(QStringLiteral("text/plain"), QStringLiteral("text/plain"), 8, "plain");
        targets.Add(QStringLiteral("text/html"), QStringLiteral("text/html"), 8, "<p>html</p>");
        // text/plain answers after its wait is over, while text/html is being asked for.
        Background owner(SelectionToolPath(),
                         OwnArgs(QStringLiteral("clipboard"), targets.args,
                                 {QStringLiteral("--delay"), QStringLiteral("350"),
                                  QStringLiteral("--slow"), QStringLiteral("text/plain")}));
        QVERIFY(owner.Ready());
        // The clipboard is a temporary that ends with this statement, so the snapshot has to stand
        // without it.
        const ClipboardSnapshot snapshot = CreateSystemClipboard()->Save(1000ms);
        QCOMPARE(snapshot.missing, QStringList{QStringLiteral("text/plain")});
        QVERIFY(!snapshot.IsComplete());
        QCOMPARE(snapshot.targets.size(), 1);
        QCOMPARE(snapshot.targets[0].name, QStringLiteral("text/html"));
        // Had the late answer been taken for this one, the bytes would be "plain".
        QCOMPARE(snapshot.targets[0].data.Bytes(), QByteArray("<p>html</p>"));
    }

    void aDyingOwnerIsNoticedAtOnce() {
        OwnerTargets targets;
        targets.Add(QStringLiteral("UTF8_STRING"), QStringLiteral("UTF8_STRING"), 8, "first");
        targets.Add(QStringLiteral("text/html"), QStringLiteral("text/html"), 8, "second");
        // Answers TARGETS and the first target, then ends with the next request unanswered.
        Background owner(SelectionToolPath(),
                         OwnArgs(QStringLiteral("clipboard"), targets.args,
                                 {QStringLiteral("--die-after"), QStringLiteral("2")}));
        QVERIFY(owner.Ready());
        QElapsedTimer clock;
        clock.start();
        const ClipboardSnapshot snapshot = CreateSystemClipboard()->Save(1000ms);
        // Far below the budget, and below the 350 ms delay that is already too long for one answer
        // in the test above: the owner's end has to be noticed, not waited out.
        QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(snapshot.targets.size(), 1);
        QCOMPARE(snapshot.targets[0].data.Bytes(), QByteArray("first"));
        QCOMPARE(snapshot.missing, QStringList{QStringLiteral("text/html")});
        // Not all that was there: the capture does not risk a copy over it.
        QVERIFY(!snapshot.IsComplete());
    }

    // TARGETS comes back as the owner listed it: its own names where it put them, nothing added.
    void theTargetsListKeepsItsOrder() {
        OwnerTargets targets;
        targets.Add(QStringLiteral("text/html"), QStringLiteral("text/html"), 8, "<i>x</i>");
        targets.Add(QStringLiteral("UTF8_STRING"), QStringLiteral("UTF8_STRING"), 8, "x");
        targets.Add(QStringLiteral("application/x-empty"), QStringLiteral("STRING"), 8, {});
        Background owner(SelectionToolPath(), OwnArgs(QStringLiteral("clipboard"), targets.args,
                                                      {QStringLiteral("--plumbing-last")}));
        QVERIFY(owner.Ready());
        const QByteArray listed = ListedTargets();
        // Checks the owner first: its own three names, then TARGETS and TIMESTAMP at the end,
        // where a list put together in a fixed order with these two in front would differ.
        QCOMPARE(listed, QByteArray("text/html\nUTF8_STRING\napplication/x-empty\nTARGETS\n"
                                    "TIMESTAMP\n"));
        const auto clipboard = CreateSystemClipboard();
        const ClipboardSnapshot snapshot = clipboard->Save(1000ms);
        QVERIFY(snapshot.IsComplete());
        // Takes the clipboard from the first owner. Without this the last comparison could pass on
        // that owner's list even if Restore did nothing.
        RunToEnd(QStringLiteral("sh"),
                 {QStringLiteral("-c"), QStringLiteral("printf y | xclip -selection clipboard")});
        QVERIFY(!clipboard->Restore(snapshot));
        QCOMPARE(ListedTargets(), listed);
    }

    // A password manager's clipboard: only its mark is read; it is never kept or read as text.
    void aSecretIsNeitherSavedNorRead() {
        OwnerTargets targets;
        targets.Add(QStringLiteral("UTF8_STRING"), QStringLiteral("UTF8_STRING"), 8, "hunter2");
        targets.Add(QStringLiteral("x-kde-passwordManagerHint"), QStringLiteral("text/plain"), 8,
                    "secret");
        Background owner(SelectionToolPath(), OwnArgs(QStringLiteral("clipboard"), targets.args));
        QVERIFY(owner.Ready());
        const auto clipboard = CreateSystemClipboard();
        const ClipboardSnapshot snapshot = clipboard->Save(1000ms);
        QVERIFY(snapshot.secret);
        QVERIFY(snapshot.targets.isEmpty());
        // No text at all, which is not the same as an empty text.
        QCOMPARE(clipboard->Text(300ms), std::nullopt);
        // The tool writes a line for each target it is asked for, so this proves that the text was
        // not even requested, by Save or by Text. An empty result alone would not show that.
        QVERIFY(!owner.Output().contains("asked UTF8_STRING"));
        QVERIFY(owner.Output().contains("asked x-kde-passwordManagerHint"));
        // A secret snapshot holds nothing to put back, so Restore has to report a failure and
        // leave the clipboard alone; taking it would wipe what the owner still offers.
        QVERIFY(clipboard->Restore(snapshot).has_value());
        QVERIFY(owner.Running());  // still the clipboard's owner

        Background primary(SelectionToolPath(), OwnArgs(QStringLiteral("primary"), targets.args));
        // The same mark on PRIMARY gives Refused and not Nothing: there is a selection, but it is
        // not to be read.
        QVERIFY(primary.Ready());
        QCOMPARE(int(CreateSelectionSource()->Read(300ms).outcome),
                 int(SelectionSource::Outcome::Refused));
    }

    // The program asked to copy takes the clipboard after the wait: the saved one comes back.
    // Anyone else taking it ends the watch.
    void aLateCopyIsUndoneForTheCopierOnly() {
        // With true the copier is the first to take the clipboard and is undone. With false xclip
        // takes it first, which ends the watch, so the copier's later copy stays.
        for (const bool copierFirst : {true, false}) {
            OwnerTargets targets;
            targets.Add(QStringLiteral("UTF8_STRING"), QStringLiteral("UTF8_STRING"), 8,
                        "the user's");
            Background user(SelectionToolPath(),
                            OwnArgs(QStringLiteral("clipboard"), targets.args));
            QVERIFY(user.Ready());
            const QByteArray before = Dump();
            // The file with "late" is made by File alone, so it is not among the targets the
            // user's owner offers.
            Background copier(
                SelectionToolPath(),
                {QStringLiteral("window"), QStringLiteral("notes"), QStringLiteral("Notes"),
                 QStringLiteral("--copies"), targets.File("late")});
            QVERIFY(copier.Ready());
            const QByteArray id = WindowOf(copier);
            // Waits until the window is active, so that the ctrl+c sent below reaches the copier.
            RunToEnd(QStringLiteral("xdotool"),
                     {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                      QString::fromLatin1(id)});

            const auto clipboard = CreateSystemClipboard();
            // The copy is made only further down, so the watch has to go on after this call
            // returns, and `clipboard` must live until the checks are done. The QTRY_ macros keep
            // events running meanwhile.
            clipboard->UndoLateCopy(clipboard->Save(1000ms), id.toULongLong(), 2000ms);
            if (!copierFirst) {
                RunToEnd(QStringLiteral("sh"),
                         {QStringLiteral("-c"), QStringLiteral("printf other | xclip -selection "
                                                               "clipboard")});
            }
            RunToEnd(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+c")});
            QTRY_VERIFY(copier.Output().contains("copied"));
            if (copierFirst) {
                QTRY_COMPARE(Dump(), before);
            } else {
                // That nothing happens cannot be waited for, so a wrong undo gets a fixed time to
                // show itself.
                QTest::qWait(300);
                // A dump line has name, type, format and size. The size tells the three texts
                // apart: "late" has 4 bytes, "other" 5 and "the user's" 10.
                QVERIFY(Dump().contains("UTF8_STRING UTF8_STRING 8 4 "));  // "late"
            }
        }
    }

    void aGrabOnCtrlCIsSeen() {
        const auto keys = CreateKeySynthesizer();
        // Asked before the holder starts, so that the answer after it can only come from the
        // holder's grab.
        QVERIFY(!keys->IsTakenElsewhere(2, 'C'));
        Background holder(SelectionToolPath(), {QStringLiteral("grab")});
        QVERIFY(holder.Ready());
        QVERIFY(keys->IsTakenElsewhere(2, 'C'));
        // The same modifier with another key is still free: the answer is for one combination, not
        // for the keyboard.
        QVERIFY(!keys->IsTakenElsewhere(2, 'V'));
        // The trial took nothing: the holder still gets the key.
        RunToEnd(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+c")});
        QTRY_VERIFY(holder.Output().contains("grabbed key"));
    }

    // A window that names no terminal is still known as one by the pseudo-terminal it drives.
    void theFocusedProgramIsKnownByItsProcess() {
        for (const bool pty : {false, true}) {
            QStringList args{QStringLiteral("window"), QStringLiteral("notes"),
                             QStringLiteral("Notes")};
            // Both rounds use the same class names, so only the process behind the window can make
            // the difference. The command is a single argument, and it sleeps so that it is still
            // there when Program() looks.
            if (pty) args << QStringLiteral("--pty") << QStringLiteral("sleep 100");
            Background program(SelectionToolPath(), args);
            QVERIFY(program.Ready());
            const QByteArray id = WindowOf(program);
            RunToEnd(QStringLiteral("xdotool"),
                     {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                      QString::fromLatin1(id)});
            const FocusedProgram focused = CreateFocusedWindow()->Program();
            QCOMPARE(focused.classNames,
                     QStringList({QStringLiteral("notes"), QStringLiteral("Notes")}));
            QCOMPARE(focused.window, id.toULongLong());
            QCOMPARE(focused.executable, QStringLiteral("selection-tool"));
            QCOMPARE(focused.drivesTerminal, pty);
        }
    }

    void noOwnerIsPutBackAsNoOwner() {
        RunToEnd(QStringLiteral("sh"),
                 {QStringLiteral("-c"), QStringLiteral("printf x | xclip -selection clipboard")});
        QTRY_VERIFY(Dump().startsWith("UTF8_STRING"));  // xclip owns it from the background
        const auto clipboard = CreateSystemClipboard();
        // A default snapshot says that there was no owner. Restoring it has to empty the
        // clipboard, not leave xclip's text there.
        QVERIFY(!clipboard->Restore(ClipboardSnapshot{}));
        QCOMPARE(Dump(), QByteArray("(none)\n"));
        QVERIFY(!clipboard->Save(1000ms).hadOwner);
    }

    void aClipboardManagerTakesOverAtTheEnd() {
        Background manager(SelectionToolPath(), {QStringLiteral("manager")});
        QVERIFY(manager.Ready());
        OwnerTargets targets;
        targets.Add(QStringLiteral("UTF8_STRING"), QStringLiteral("UTF8_STRING"), 8, "kept");
        // 3 << 20 is 3145728 bytes, a multiple of 4 as Image needs.
        targets.Add(QStringLiteral("image/png"), QStringLiteral("image/png"), 8, Image(3 << 20));
        // Declared outside the block because it is compared after the owner and the clipboard are
        // both gone.
        QByteArray before;
        {
            Background owner(SelectionToolPath(),
                             OwnArgs(QStringLiteral("clipboard"), targets.args));
            QVERIFY(owner.Ready());
            before = Dump();
            const auto clipboard = CreateSystemClipboard();
            const ClipboardSnapshot snapshot = clipboard->Save(1000ms);
            // Makes this process the owner. Without that there would be nothing of ours to hand
            // over when `clipboard` is destroyed at the end of the block.
            QVERIFY(!clipboard->Restore(snapshot));
        }  // the clipboard ends here, as the program does
        // Both targets, text and image, have to reach the manager. From here on it is the one that
        // answers the dump.
        QTRY_VERIFY(manager.Output().contains("saved 2"));
        QCOMPARE(Dump(), before);
    }

    void primaryGivesTheSelectedText() {
        using Outcome = SelectionSource::Outcome;
        struct Case {
            const char* name;
            QList<ClipboardTarget> offered;
            Outcome outcome;
            QString text;
        };
        // The first case offers STRING first, so a reader that took the first text it met would
        // return "latin". In the second the byte 0xE3 is ã in Latin-1 but no valid UTF-8 before an
        // r, so a wrong decoding shows.
        const QList<Case> cases{
            {"UTF8_STRING before STRING",
             {{QStringLiteral("STRING"), QStringLiteral("STRING"), 8, "latin"},
              {QStringLiteral("UTF8_STRING"), QStringLiteral("UTF8_STRING"), 8,
               QStringLiteral(u"ușă").toUtf8()}},
             Outcome::Text,
             QStringLiteral(u"ușă")},
            {"STRING is Latin-1",
             {{QStringLiteral("STRING"), QStringLiteral("STRING"), 8, "m\xe3r"}},
             Outcome::Text,
             QStringLiteral(u"mãr")},
            {"empty text",
             {{QStringLiteral("UTF8_STRING"), QStringLiteral("UTF8_STRING"), 8, {}}},
             Outcome::Nothing,
             {}},
            {"no text target",
             {{QStringLiteral("image/png"), QStringLiteral("image/png"), 8, "\x89PNG"}},
             Outcome::Nothing,
             {}},
        };
        // One source reads them all, as the program's does: each owner's answer is its own,
        // whatever the owner before it did and however it ended.
        const auto source = CreateSelectionSource();
        for (const Case& c : cases) {
            OwnerTargets files;
            for (const ClipboardTarget& t : c.offered)
                files.Add(t.name, t.type, t.format, t.data.Bytes());
            Background owner(SelectionToolPath(), OwnArgs(QStringLiteral("primary"), files.args));
            QVERIFY2(owner.Ready(), c.name);
            const SelectionSource::Selection selection = source->Read(300ms);
            // QVERIFY2 prints the name of the case, which a plain comparison in a loop would not
            // tell.
            QVERIFY2(selection.outcome == c.outcome, c.name);
            QCOMPARE(selection.text, c.text);
        }
    }

    void primaryWithoutOwnerIsNothing() {
        // The owner ends: PRIMARY has none.
        { Background owner(SelectionToolPath(), OwnArgs(QStringLiteral("primary"), {})); }
        // Tried again until it holds, as the server may drop the ended owner a little later. Each
        // try makes a new source, and no owner counts as Nothing, not as Refused.
        QTRY_COMPARE(int(CreateSelectionSource()->Read(300ms).outcome),
                     int(SelectionSource::Outcome::Nothing));
    }

    void aSlowPrimaryIsRefusedInTime() {
        OwnerTargets files;
        files.Add(QStringLiteral("UTF8_STRING"), QStringLiteral("UTF8_STRING"), 8, "late");
        Background owner(SelectionToolPath(),
                         OwnArgs(QStringLiteral("primary"), files.args,
                                 {QStringLiteral("--delay"), QStringLiteral("2000")}));
        QVERIFY(owner.Ready());
        const auto source = CreateSelectionSource();
        QElapsedTimer clock;
        clock.start();
        // An owner that does not answer in time is Refused, not Nothing: something is selected,
        // but what it is stays unknown.
        QCOMPARE(int(source->Read(300ms).outcome), int(SelectionSource::Outcome::Refused));
        QVERIFY(clock.elapsed() < 400);

        // The next owner is read at once, while the slow one still owes its answers.
        OwnerTargets next;
        next.Add(QStringLiteral("UTF8_STRING"), QStringLiteral("UTF8_STRING"), 8, "prompt");
        // Takes PRIMARY while the slow owner is still running, as that one lives until the end of
        // the test. Its "late" must not come out of the read below.
        Background prompt(SelectionToolPath(), OwnArgs(QStringLiteral("primary"), next.args));
        QVERIFY(prompt.Ready());
        const SelectionSource::Selection selection = source->Read(300ms);
        QCOMPARE(int(selection.outcome), int(SelectionSource::Outcome::Text));
        QCOMPARE(selection.text, QStringLiteral("prompt"));
    }

    void keysHeldDownAreSeen() {
        const auto keyboard = CreateKeyboardState();
        // Compared as an optional, so "cannot tell" fails as well as a wrong answer. It also needs
        // a display where no key is held at the start.
        QCOMPARE(keyboard->AnyKeyDown(), std::optional<bool>(false));
        // The key stays down after xdotool has ended, until the keyup below releases it for
        // whatever runs next on the display.
        RunToEnd(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("ctrl")});
        QCOMPARE(keyboard->AnyKeyDown(), std::optional<bool>(true));
        RunToEnd(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("ctrl")});
        QCOMPARE(keyboard->AnyKeyDown(), std::optional<bool>(false));
    }
};

// Makes the application object before the first test, which platformName() in initTestCase relies
// on. The .moc is included because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(X11ClipboardTest)
#include "X11ClipboardTest.moc"
