#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "FakeAnkiConnect.h"
#include "anki/AnkiConnect.h"
#include "study/AnkiExportDialog.h"

// The dialog asks Anki while it is open and never waits: the lists fill when Anki answers, an
// error shows in the dialog, and Send stays off until there is something to send to.
class AnkiDialogTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void fillsFromAnkiAndKeepsTheRememberedChoice() {
        FakeAnkiConnect fake(FakeAnkiConnect::Mode::Anki);
        AnkiConnect anki(fake.Url(), 2000);
        AnkiExportDialog dialog(anki, {u"Cuvinte"_s, u"Basic"_s, {{u"Back"_s, u"Word"_s}}});
        dialog.show();
        QPushButton* send = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QVERIFY(!send->isEnabled());
        QTRY_VERIFY(send->isEnabled());
        QCOMPARE(dialog.findChild<QComboBox*>(u"ankiDecks"_s)->currentText(), u"Cuvinte"_s);
        const AnkiTarget target = dialog.Target();
        QCOMPARE(target.noteType, u"Basic"_s);
        // The remembered mapping: Back is the word, Front (not mapped then) stays empty.
        QCOMPARE(target.fields, (QMap<QString, QString>{{u"Back"_s, u"Word"_s}}));
    }

    void aSlowOrFailingAnkiShowsWhyWithoutFreezing() {
        for (const auto mode : {FakeAnkiConnect::Mode::Slow, FakeAnkiConnect::Mode::Error}) {
            FakeAnkiConnect fake(mode);
            AnkiConnect anki(fake.Url(), 300);
            AnkiExportDialog dialog(anki, {});
            dialog.show();
            QLabel* status = nullptr;
            for (QLabel* label : dialog.findChildren<QLabel*>()) {
                if (label->text().contains(u"Asking Anki"_s)) status = label;
            }
            QVERIFY(status != nullptr);
            QTRY_VERIFY(status->text().contains(u"Anki"_s) &&
                        !status->text().contains(u"Asking"_s));
            QVERIFY(
                !dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
        }
    }
};

QTEST_MAIN(AnkiDialogTest)
#include "AnkiDialogTest.moc"
