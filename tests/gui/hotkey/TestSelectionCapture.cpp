// The capture with a fake clipboard, keyboard and program in front: the order of its steps, the
// keys it releases, and the clipboard left as it was; the saved stream's layout.
#include <QRandomGenerator>
#include <QTest>

#include "Fakes.h"
#include "SettingsFixture.h"
#include "hotkey/SelectionCapture.h"

namespace {

using Formats = QList<ClipboardFormat>;

// Runs a real SelectionCapture on fakes that write to one log, so the order of steps across
// clipboard, keyboard and window can be compared as a single list. The capture owns the clipboard
// and key fakes, and the raw pointers here stay valid only as long as it lives. It is declared
// last and so destroyed first, before the log, settings and window it was built on. The lambdas
// hold `this`, so a Rig must stay where it was made.
struct Rig {
    EventLog log;
    SettingsFixture settings;
    FakeMainWindow main{&log};
    FakeClipboard* clipboard = nullptr;
    FakeKeys* keys = nullptr;
    QStringList errors;
    std::unique_ptr<SelectionCapture> capture;

    // `selection` is what the program in front copies on Ctrl+C (nullopt: nothing selected).
    explicit Rig(std::optional<QString> selection) {
        auto fakeClipboard = std::make_unique<FakeClipboard>(log);
        auto fakeKeys = std::make_unique<FakeKeys>(log);
        // The raw pointers are taken before the unique_ptrs are moved into the capture, since the
        // locals are null afterwards.
        clipboard = fakeClipboard.get();
        keys = fakeKeys.get();
        // With nothing selected the clipboard is left untouched, as when Ctrl+C finds nothing to
        // copy.
        keys->onCopy = [this, selection] {
            if (selection)
                clipboard->TakenBy({{QStringLiteral("text/plain"), selection->toUtf8()}});
        };
        capture = std::make_unique<SelectionCapture>(
            main,
            CaptureServices{std::move(fakeClipboard), std::move(fakeKeys), log.Pause(),
                            [this](const QString& reason) {
                                // The bare reason is kept for comparison, while the prefixed one
                                // marks its place among the other steps in the log.
                                errors.append(reason);
                                log.Add(QStringLiteral("GetLastError ") + reason);
                            }},
            settings.Path());
    }

    // Filters the shared log down to key presses and releases, in order, so a test can check the
    // keys without listing the clipboard steps.
    QStringList KeyEvents() const {
        QStringList events;
        for (const QString& entry : log.entries) {
            if (entry.startsWith(QLatin1String("up ")) ||
                entry.startsWith(QLatin1String("down "))) {
                events.append(entry);
            }
        }
        return events;
    }
};

// Ctrl (17) goes down before C (67) and comes up after it, so C is pressed and released while Ctrl
// is held.
const QStringList kCtrlC{QStringLiteral("down 17"), QStringLiteral("down 67"),
                         QStringLiteral("up 67"), QStringLiteral("up 17")};

}  // namespace

class TestSelectionCapture : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void stepsRunInOrderAndClipboardComesBack();
    void heldKeysAreReleasedBeforeTheCopy_data();
    void heldKeysAreReleasedBeforeTheCopy();
    void emptyClipboardStaysEmpty();
    void nothingSelectedLeavesTheBoxEmpty();
    void clipboardFailuresAreShownAndTheCaptureGoesOn();
    void streamLayout();
    void streamKeepsLargeAndSeveralFormats();
};

void TestSelectionCapture::stepsRunInOrderAndClipboardComesBack() {
    Rig rig(QStringLiteral(u" \t așa \r\n"));
    // Written after the capture was built, yet its keys are released below: the shortcut is read
    // when the capture runs, not when it is constructed.
    rig.settings.Write("[shortcut]\nctrl=1\nshift=1\nkey=84\n");
    // The image bytes contain a zero, so the length 7 is given; without it the QByteArray would
    // end after "PNG".
    const Formats before{{QStringLiteral("text/plain"), "old"},
                         {QStringLiteral("text/html"), "<b>old</b>"},
                         {QStringLiteral("image/png"), QByteArray("\x89PNG\0\1\2", 7)}};
    rig.clipboard->formats = before;
    rig.main.edit.setText(QStringLiteral("previous"));

    rig.capture->CaptureSelection();

    // The clipboard is emptied twice: before Ctrl+C, so that old text cannot pass for the
    // selection, and after the copied text is read, before the saved formats go back. The
    // shortcut's own keys come up before Ctrl+C goes down, and the window comes to the front only
    // once the clipboard is restored.
    QCOMPARE(
        rig.log.entries,
        QStringList({QStringLiteral("snapshot"), QStringLiteral("clear"), QStringLiteral("up 17"),
                     QStringLiteral("up 16"), QStringLiteral("up 84"), QStringLiteral("down 17"),
                     QStringLiteral("down 67"), QStringLiteral("up 67"), QStringLiteral("up 17"),
                     QStringLiteral("pause 500"), QStringLiteral("text"), QStringLiteral("clear"),
                     QStringLiteral("restore text/plain,text/html,image/png"),
                     QStringLiteral("BringToFront"),
                     // Trimmed, and s with comma below as the store spells it.
                     QStringLiteral(u"ArmWordResolution box=aşa")}));
    // The log names only the restored types; this compares their bytes as well.
    QCOMPARE(rig.clipboard->formats, before);
    QVERIFY(rig.capture->Saved().IsEmpty());  // discarded after the restore
    QVERIFY(rig.errors.isEmpty());
}

// Each row pairs a settings file with the releases it must cause. Their order is fixed as Ctrl,
// Shift, Alt, key, whatever the order in the file: "all modifiers" lists alt first but expects 17,
// 16, 18, 55.
void TestSelectionCapture::heldKeysAreReleasedBeforeTheCopy_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("releases");
    QTest::newRow("ctrl, shift, key 84")
        << QByteArray("[shortcut]\nctrl=1\nshift=1\nkey=84\n")
        << QStringList{QStringLiteral("up 17"), QStringLiteral("up 16"), QStringLiteral("up 84")};
    QTest::newRow("all modifiers")
        << QByteArray("[shortcut]\nalt=1\nshift=1\nctrl=1\nwin=1\nkey=55\n")
        << QStringList{QStringLiteral("up 17"), QStringLiteral("up 16"), QStringLiteral("up 18"),
                       QStringLiteral("up 55")};
    // The Windows key stays down.
    QTest::newRow("win only") << QByteArray("[shortcut]\nwin=1\nkey=81\n")
                              << QStringList{QStringLiteral("up 81")};
    // No "key": the owner registered Q, but nothing of it is released here.
    QTest::newRow("no settings") << QByteArray() << QStringList();
}

void TestSelectionCapture::heldKeysAreReleasedBeforeTheCopy() {
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, releases);
    Rig rig(QStringLiteral("casa"));
    if (!ini.isEmpty()) rig.settings.Write(ini);
    rig.capture->CaptureSelection();
    // The releases must form one block ahead of the copy. The row without settings leaves the four
    // Ctrl+C events alone.
    QCOMPARE(rig.KeyEvents(), releases + kCtrlC);
}

void TestSelectionCapture::emptyClipboardStaysEmpty() {
    Rig rig(QStringLiteral("casa"));
    // Saving is called on its own first, because a full capture discards what it saved and could
    // not show that an empty clipboard saves as empty.
    rig.capture->SaveClipboardContents();
    QVERIFY(rig.capture->Saved().IsEmpty());

    rig.capture->CaptureSelection();
    QCOMPARE(rig.main.edit.text(), QStringLiteral("casa"));
    // The copied "casa" must be gone too: the second emptying removes it even though no restore
    // follows.
    QVERIFY(rig.clipboard->formats.isEmpty());
    QVERIFY(!rig.log.entries.join(u'\n').contains(QLatin1String("restore")));
}

void TestSelectionCapture::nothingSelectedLeavesTheBoxEmpty() {
    Rig rig(std::nullopt);
    const Formats before{{QStringLiteral("text/plain"), "user's text"}};
    rig.clipboard->formats = before;
    rig.main.edit.setText(QStringLiteral("previous"));

    rig.capture->CaptureSelection();

    // The old "previous" must not survive a copy that brought nothing, and the word resolution is
    // armed even for the empty box.
    QCOMPARE(rig.main.edit.text(), QString());
    QCOMPARE(rig.main.resolutionsArmed, 1);
    QCOMPARE(rig.clipboard->formats, before);
}

void TestSelectionCapture::clipboardFailuresAreShownAndTheCaptureGoesOn() {
    Rig rig(QStringLiteral("casa"));
    // The failure affects saving and emptying, but the copied text can still be read, so "casa"
    // reaches the box after three reported errors.
    rig.clipboard->failure = QStringLiteral("the clipboard is held");
    rig.capture->CaptureSelection();
    // Save and the two emptyings; with nothing saved there is nothing to put back.
    QCOMPARE(rig.errors, QStringList(3, QStringLiteral("the clipboard is held")));
    QCOMPARE(rig.main.edit.text(), QStringLiteral("casa"));
    QCOMPARE(rig.main.resolutionsArmed, 1);
    QCOMPARE(rig.KeyEvents(), kCtrlC);
}

void TestSelectionCapture::streamLayout() {
    SavedClipboard saved;
    saved.Begin();
    // Begin writes a count of zero in four bytes, so a stream without records is not an empty byte
    // array. The length is passed because the literal is all zeros.
    QCOMPARE(saved.Bytes(), QByteArray("\0\0\0\0", 4));
    // The name has three characters but four UTF-8 bytes, as ş takes two, so the length field must
    // read 4. The zero at the end of the data counts towards its size of 3.
    saved.Append({QStringLiteral(u"ş/x"), QByteArray("ab\0", 3)});
    // Numbers are four bytes, lowest first. The total is 4 for the count, 4 + 4 for the name, 4 +
    // 3 for the data: 19 bytes.
    const QByteArray expected(
        "\x01\0\0\0"       // count
        "\x04\0\0\0ş/x"    // name: length and UTF-8
        "\x03\0\0\0ab\0",  // data: size and bytes
        4 + 4 + 4 + 4 + 3);
    QCOMPARE(saved.Bytes(), expected);

    // Append must also raise the count at the front, which went from 0 to 1 above, or reading back
    // would miss the second record.
    saved.Append({QStringLiteral("second"), "xyz"});
    QCOMPARE(saved.Records(), Formats({{QStringLiteral(u"ş/x"), QByteArray("ab\0", 3)},
                                       {QStringLiteral("second"), "xyz"}}));
}

void TestSelectionCapture::streamKeepsLargeAndSeveralFormats() {
    // Left uninitialised because the next lines fill all of it: 20,971,520 bytes are 5,242,880
    // whole quint32 values. The fixed seed gives the same bytes on every run.
    QByteArray image(20 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(7);
    generator.fillRange(reinterpret_cast<quint32*>(image.data()), image.size() / 4);
    Rig rig(QStringLiteral("casa"));
    // The list repeats text/plain, the second time with no data, so records must keep their order
    // and may not be merged by name or dropped when empty.
    const Formats before{{QStringLiteral("text/plain"), "a"},
                         {QStringLiteral("text/html"), "<i>a</i>"},
                         {QStringLiteral("image/png"), image},
                         {QStringLiteral("text/plain"), QByteArray()}};
    rig.clipboard->formats = before;
    rig.capture->CaptureSelection();
    QCOMPARE(rig.clipboard->formats, before);
}

QTEST_MAIN(TestSelectionCapture)
#include "TestSelectionCapture.moc"
