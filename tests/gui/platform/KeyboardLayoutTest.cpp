// The identifiers the keyboard remapping goes by, from the XKB layout and variant.
#include <QtTest>

#include "platform/KeyboardLayout.h"

class KeyboardLayoutTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs the slot below once per row. QFETCH finds the columns by name, and each row has
    // to stream its values in the order and with the types declared here.
    void identifierOfLayoutAndVariant_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("identifier");
        QTest::newRow("US") << u"us"_qs << QString() << u"00000409"_qs;
        QTest::newRow("US, basic variant") << u"us"_qs << u"basic"_qs << u"00000409"_qs;
        // Only "basic" counts as the plain layout; "intl" must give no identifier rather than that
        // of "us".
        QTest::newRow("US international is another layout") << u"us"_qs << u"intl"_qs << QString();
        QTest::newRow("UK") << u"gb"_qs << QString() << u"00000809"_qs;
        QTest::newRow("Romanian") << u"ro"_qs << QString() << u"00000418"_qs;
        QTest::newRow("German") << u"de"_qs << QString() << u"00000407"_qs;
        QTest::newRow("Moldavian") << u"md"_qs << QString() << u"00000818"_qs;
        QTest::newRow("unknown layout") << u"xx"_qs << QString() << QString();
        QTest::newRow("none") << QString() << QString() << QString();
    }
    void identifierOfLayoutAndVariant() {
        QFETCH(QString, layout);
        QFETCH(QString, variant);
        QFETCH(QString, identifier);
        // QString compares null and empty as equal, so either result satisfies the rows that
        // expect QString().
        QCOMPARE(LayoutIdentifier(layout, variant), identifier);
    }
};

QTEST_APPLESS_MAIN(KeyboardLayoutTest)
#include "KeyboardLayoutTest.moc"
