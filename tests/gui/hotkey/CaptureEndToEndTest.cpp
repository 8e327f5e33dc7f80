// The whole hotkey path on a real X server: another program holds a selected text and has the
// focus, the clipboard belongs to a third; a real key press of the hotkey brings the text into
// the box and leaves the clipboard as it was, target for target and byte for byte.
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include "Fakes.h"
#include "ProcessTools.h"
#include "SettingsFixture.h"
#include "hotkey/HotkeyOwner.h"
#include "hotkey/SettingsWindow.h"
#include "platform/InputPlatform.h"

namespace {

using Targets = QList<QPair<QString, QByteArray>>;

const QStringList kPlumbing{QStringLiteral("TARGETS"), QStringLiteral("TIMESTAMP"),
                            QStringLiteral("MULTIPLE"), QStringLiteral("SAVE_TARGETS")};

QByteArray ReadTarget(const QString& target) {
    return RunTool(QStringLiteral("xclip"),
                   {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o"),
                    QStringLiteral("-t"), target});
}

// Every target the clipboard offers, as another program reads it.
Targets ReadClipboard() {
    Targets targets;
    const QStringList names =
        QString::fromUtf8(ReadTarget(QStringLiteral("TARGETS"))).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& name : names) {
        if (!kPlumbing.contains(name)) targets.append({name, ReadTarget(name)});
    }
    return targets;
}

void SetClipboardWithXclip(const QString& target, const QByteArray& bytes) {
    RunTool(QStringLiteral("xclip"),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
             target, QStringLiteral("-i")},
            bytes);
    QTRY_COMPARE(ReadTarget(target), bytes);
}

// This program as it runs: the Settings window and the hotkey owner on the real platform.
struct Program {
    SettingsFixture settings;
    // The helper publishes no selection: the copy path, allowed here, brings the text.
    bool copyPathAllowed = (settings.Write("[shortcut]\ncopypath=1\n"), true);
    FakeMainWindow main;
    QStringList messages;
    SettingsWindow settingsWindow{main, settings.Path()};
    HotkeyOwner hotkeyOwner{
        HotkeyOwnerServices{CreateHotkeyGrabber(), CreateProgramLauncher(), &PauseHoldingUserInput,
                            [this](const QString& text) { messages.append(text); }, settings.Path(),
                            settings.Folder()}};
};

// Every target of before is back, in its order, with its bytes, and nothing else.
void CompareRestored(const Targets& after, const Targets& before) {
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        QCOMPARE(after[i].first, before[i].first);
        QVERIFY2(after[i].second == before[i].second, qPrintable(before[i].first));
    }
}

QString HelperPath() { return QStringLiteral(HOTKEY_TEST_HELPER); }

}  // namespace

class CaptureEndToEndTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase();
    void selectedWordArrivesAndClipboardComesBack_data();
    void selectedWordArrivesAndClipboardComesBack();
};

void CaptureEndToEndTest::initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
}

void CaptureEndToEndTest::selectedWordArrivesAndClipboardComesBack_data() {
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("box");
    QTest::newRow("blanks around the word")
        << QStringLiteral("  casa \t") << QStringLiteral("casa");
    QTest::newRow("comma-below letters") << QStringLiteral(u"ușa") << QStringLiteral(u"uşa");
    // Nothing captured: the box stays as it was.
    QTest::newRow("nothing selected") << QString() << QStringLiteral("previous");
}

void CaptureEndToEndTest::selectedWordArrivesAndClipboardComesBack() {
    QFETCH(QString, selection);
    QFETCH(QString, box);
    Program program;
    QVERIFY2(program.messages.isEmpty(), qPrintable(program.messages.join(u'\n')));
    program.main.edit.setText(QStringLiteral("previous"));
    Helper other(HelperPath(), {QStringLiteral("--select"), selection});
    QVERIFY(other.Ready());
    SetClipboardWithXclip(QStringLiteral("text/plain"), QByteArray("the user's text ăşţ"));
    const Targets before = ReadClipboard();
    QVERIFY(!before.isEmpty());

    RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+alt+v")});
    QTRY_COMPARE(program.main.broughtToFront, 1);

    QCOMPARE(program.main.edit.text(), box);
    QCOMPARE(program.main.resolutionsArmed, box == QLatin1String("previous") ? 0 : 1);
    CompareRestored(ReadClipboard(), before);
}

QTEST_MAIN(CaptureEndToEndTest)
#include "CaptureEndToEndTest.moc"
