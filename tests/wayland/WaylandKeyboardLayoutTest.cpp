// The active layout on Wayland from the XKB names and the key events of our own windows.
#include <QKeyEvent>
#include <QTemporaryFile>
#include <QTest>

#include "platform/wayland/WaylandKeyboardLayout.h"

namespace {

// Evdev keycodes + 8, as Wayland and XKB number keys; keysym values of xkbcommon-keysyms.h.
constexpr quint32 kKeyAd11 = 34;  // the key right of P
constexpr quint32 kKeyQ = 24;
constexpr quint32 kBracketLeft = 0x5b;
constexpr quint32 kAbreve = 0x1e3;
constexpr quint32 kUdiaeresis = 0xfc;
constexpr quint32 kQ = 0x71;

void Press(quint32 keycode, quint32 keysym) {
    QObject target;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, keycode, keysym, 0);
    QCoreApplication::sendEvent(&target, &press);
}

}  // namespace

class WaylandKeyboardLayoutTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void oneLayoutNeedsNoKey() {
        WaylandKeyboardLayout layout({{}, QStringLiteral("us"), {}, {}});
        QCOMPARE(layout.ActiveLayoutName(), QStringLiteral("00000409"));
    }

    void theKeysTellWhichOfSeveral() {
        // Romanian (standard) types ă on the key where US types [; its identifier is none of
        // the classic ones, so it names no layout, but it is not US.
        WaylandKeyboardLayout layout({{}, QStringLiteral("us,ro,de"), QStringLiteral(",std,"), {}});
        QCOMPARE(layout.ActiveLayoutName(), QString());  // no key yet: unknown
        Press(kKeyAd11, kBracketLeft);
        QCOMPARE(layout.ActiveLayoutName(), QStringLiteral("00000409"));
        Press(kKeyQ, kQ);  // the same in all three: the layout stays
        QCOMPARE(layout.ActiveLayoutName(), QStringLiteral("00000409"));
        Press(kKeyAd11, kAbreve);
        QCOMPARE(layout.ActiveLayoutName(), QString());
        Press(kKeyAd11, kUdiaeresis);
        QCOMPARE(layout.ActiveLayoutName(), QStringLiteral("00000407"));
        Press(kKeyAd11, kBracketLeft);
        QCOMPARE(layout.ActiveLayoutName(), QStringLiteral("00000409"));
    }

    void aVariantIsAnotherLayout() {
        WaylandKeyboardLayout layout({{}, QStringLiteral("us"), QStringLiteral("dvorak"), {}});
        QCOMPARE(layout.ActiveLayoutName(), QString());
    }

    void noNamesNoLayout() {
        WaylandKeyboardLayout layout({});
        Press(kKeyAd11, kBracketLeft);
        QCOMPARE(layout.ActiveLayoutName(), QString());
    }

    void namesFromTheEnvironmentOrTheSystemFile() {
        QTemporaryFile file;
        QVERIFY(file.open());
        file.write(
            "# KEYBOARD CONFIGURATION FILE\nXKBMODEL=\"pc105\"\nXKBLAYOUT=\"us,ro\"\n"
            "XKBVARIANT=\",std\"\nXKBOPTIONS=\"grp:alt_shift_toggle\"\n\nBACKSPACE=\"guess\"\n");
        file.close();
        qunsetenv("XKB_DEFAULT_LAYOUT");
        XkbNames names = ConfiguredXkbNames(file.fileName());
        QCOMPARE(names.model, QStringLiteral("pc105"));
        QCOMPARE(names.layout, QStringLiteral("us,ro"));
        QCOMPARE(names.variant, QStringLiteral(",std"));
        QCOMPARE(names.options, QStringLiteral("grp:alt_shift_toggle"));

        qputenv("XKB_DEFAULT_LAYOUT", "gb");
        names = ConfiguredXkbNames(file.fileName());
        qunsetenv("XKB_DEFAULT_LAYOUT");
        QCOMPARE(names.layout, QStringLiteral("gb"));
        QCOMPARE(ConfiguredXkbNames(QStringLiteral("/nonexistent")).layout, QString());
    }
};

QTEST_GUILESS_MAIN(WaylandKeyboardLayoutTest)
#include "WaylandKeyboardLayoutTest.moc"
