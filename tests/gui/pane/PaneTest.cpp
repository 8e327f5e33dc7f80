/*
 * Drives a translation pane as a real top-level window and checks its saved geometry, document
 * loading, focus, clipboard, context menu, look and place in the always-on-top band. The tests
 * share one settings path in a temporary folder: a pane reads it when created and writes it when
 * closed, so the file is removed before each test. Documents are small RTF texts built by the
 * helpers, with numbered paragraphs that show which part arrived. Window changes reach the program
 * through the event loop, so most tests wait for exposure or activation before they check
 * anything.
 */
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>

#include "MainWindowControlsByName.h"
#include "mainwindow/TranslationPane.h"
#include "platform/WindowStacking.h"
#include "settings/IniFile.h"

namespace {

// A translation-like document with `count` paragraphs, each naming `word`.
QByteArray LongDocument(const QByteArray& word, int count) {
    // The space after \par ends the control word and is not text: "casa" with a count of 2 reads
    // as "casa 0" and "casa 1" on two lines.
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}\\f0 ";
    for (int i = 0; i < count; ++i) rtf += word + ' ' + QByteArray::number(i) + "\\par ";
    return rtf + '}';
}

// A headword with `count` long phrases, as the translation document writes them.
QByteArray ManyPhrases(int count) {
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f2 Arial;}}{\\colortbl ;\\red0\\green0"
        "\\blue0;\\red0\\green0\\blue128;}\\f2\\b lup\\b0\\par\\par ";
    // Two tails of 480 bytes plus the markup make about 1,000 bytes a phrase, so 20000 phrases
    // give roughly 20 MB.
    const QByteArray tail(480, 'a');
    for (int i = 0; i < count; ++i) {
        rtf += "\\cf2\\b\\ lup " + QByteArray::number(i) + ' ' + tail + "\\cf0\\b0\\cf2\\ - wolf " +
               tail + "\\cf0\\b0\\par ";
    }
    return rtf + '}';
}

// Returns void because QVERIFY leaves the enclosing function with a plain return; on failure it
// ends this helper, not the calling test. The file is closed on return, so the text is on disk
// before a pane reads it.
void WriteIni(const QString& path, const QString& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
}

}  // namespace

class PaneTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir m_folder;
    QString IniPath() const { return m_folder.filePath(QStringLiteral("velta.ini")); }

  private Q_SLOTS:
    // Qt Test runs this before each test function and each data row. Without it, the geometry
    // saved by one test would replace the defaults that the next one expects.
    void init() { QFile::remove(IniPath()); }

    // A 20 MB translation was laid out again at every insertion: the pane never showed it.
    // Now it shows at once and stays responsive; the limit only catches that hang.
    void ALongDocumentIsShownWithoutHanging() {
        TranslationPane pane(IniPath());
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        auto* text = pane.findChild<QTextEdit*>(QStringLiteral("translationText"));
        QElapsedTimer shown;
        shown.start();
        pane.LoadDocument(ManyPhrases(20000));
        // Runs the event loop inside the measured time, so layout work put off until after
        // LoadDocument counts too.
        QTest::qWait(50);
        QVERIFY2(shown.elapsed() < 60000, qPrintable(QString::number(shown.elapsed())));
        // Phrases are numbered from 0, so 19999 is the last of 20000: the document arrived whole.
        QVERIFY(text->toPlainText().contains(QStringLiteral("lup 19999 a")));
        QCOMPARE(text->verticalScrollBar()->value(), 0);
        // The exact comparison shows that a short document leaves nothing of the long one behind.
        pane.LoadDocument(LongDocument("casa", 2));
        QCOMPARE(text->toPlainText().trimmed(), QStringLiteral("casa 0\ncasa 1"));
    }

    void GeometryReadAtCreation_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QRect>("bounds");
        // Position 99, 95 and size 200 x 100 are the pane's defaults, which the rows below fall
        // back to.
        QTest::newRow("no settings file") << QString() << QRect(99, 95, 200, 100);
        QTest::newRow("all four keys")
            << QStringLiteral("[SizeT]\nWidth=330\nHeight=210\n[PositionT]\nX=140\nY=160\n")
            << QRect(140, 160, 330, 210);
        // Section and key names match in any case, and a missing position falls back without
        // discarding the size.
        QTest::newRow("only the size")
            << QStringLiteral("[sizet]\nwidth=250\nheight=120\n") << QRect(99, 95, 250, 120);
        // Each bad value gives its own default. "1e3" is not taken as 1000, nor as the 1 it starts
        // with: X stays 99.
        QTest::newRow("values that are no numbers")
            << QStringLiteral("[SizeT]\nWidth=wide\nHeight=\n[PositionT]\nX=1e3\nY=-\n")
            << QRect(99, 95, 200, 100);
    }
    void GeometryReadAtCreation() {
        QFETCH(QString, ini);
        QFETCH(QRect, bounds);
        // For the first row no file is written at all, which differs from writing an empty one.
        if (!ini.isEmpty()) WriteIni(IniPath(), ini);
        TranslationPane pane(IniPath());
        // Checked before show(), so the geometry must already be set by the constructor.
        QCOMPARE(pane.size(), bounds.size());
        QCOMPARE(pane.pos(), bounds.topLeft());
        // The window system keeps the place and size asked for.
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // The window manager may place the window a little later, hence the retry.
        QTRY_COMPARE(pane.pos(), bounds.topLeft());
        QCOMPARE(pane.size(), bounds.size());
        QCOMPARE(pane.windowTitle(), QStringLiteral("VELTA (Traducere / Translation)"));
    }

    void GeometryWrittenAtCloseAndReadBack() {
        {
            // The inner scope destroys this pane before the second one is made, so the geometry
            // can pass between them only through the file.
            TranslationPane pane(IniPath());
            pane.LoadDocument(LongDocument("casa", 3));
            pane.show();
            QVERIFY(QTest::qWaitForWindowExposed(&pane));
            pane.move(310, 260);
            pane.resize(270, 190);
            // Lets the move and resize settle before close(), which saves the geometry.
            QTRY_COMPARE(pane.pos(), QPoint(310, 260));
            QTRY_COMPARE(pane.size(), QSize(270, 190));
            QVERIFY(pane.close());
            QVERIFY(!pane.isVisible());
            // Closing hides the pane but keeps its document, so it can be shown again without a
            // new load.
            QVERIFY(Named<QTextEdit>(pane, "translationText")
                        ->toPlainText()
                        .startsWith(QStringLiteral("casa 0")));
        }
        const IniFile ini(IniPath());
        // The fallback of 0 matches none of the expected values, so a key that was not written
        // fails here.
        QCOMPARE(ini.ReadInteger(QStringLiteral("SizeT"), QStringLiteral("Width"), 0), 270);
        QCOMPARE(ini.ReadInteger(QStringLiteral("SizeT"), QStringLiteral("Height"), 0), 190);
        QCOMPARE(ini.ReadInteger(QStringLiteral("PositionT"), QStringLiteral("X"), 0), 310);
        QCOMPARE(ini.ReadInteger(QStringLiteral("PositionT"), QStringLiteral("Y"), 0), 260);

        TranslationPane next(IniPath());
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        QTRY_COMPARE(next.pos(), QPoint(310, 260));
        QCOMPARE(next.size(), QSize(270, 190));
    }

    void WriteFailureIgnored() {
        // The parent folder does not exist, so the settings can be neither read nor written.
        TranslationPane pane(m_folder.filePath(QStringLiteral("no such folder/velta.ini")));
        pane.LoadDocument(LongDocument("lup", 2));
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QVERIFY(pane.close());
        QVERIFY(!pane.isVisible());
        QVERIFY(Named<QTextEdit>(pane, "translationText")
                    ->toPlainText()
                    .startsWith(QStringLiteral("lup 0")));
        // The pane must not create the folder in order to save.
        QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("no such folder"))));
    }

    void LoadReplacesContentAndShowsBeginning() {
        TranslationPane pane(IniPath());
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QTextEdit* text = Named<QTextEdit>(pane, "translationText");
        pane.LoadDocument(LongDocument("first", 80));
        QScrollBar* bar = text->verticalScrollBar();
        // The scroll range exists only once the text is laid out; until then there is no bottom to
        // scroll to.
        QTRY_VERIFY(bar->maximum() > 0);
        // Moves both the cursor and the view away from the start, so that the zeros checked after
        // the next load mean a real reset.
        text->moveCursor(QTextCursor::End);
        bar->setValue(bar->maximum());

        // Sixty paragraphs are still taller than the pane, so a scroll value of 0 is not just the
        // result of a text that fits.
        pane.LoadDocument(LongDocument("second", 60));
        QVERIFY(text->toPlainText().startsWith(QStringLiteral("second 0\n")));
        QVERIFY(!text->toPlainText().contains(QStringLiteral("first")));
        QCOMPARE(text->textCursor().position(), 0);
        QCOMPARE(bar->value(), 0);
    }

    void ShowsWithoutTakingTheFocus() {
        QWidget other;
        other.setWindowTitle(QStringLiteral("other"));
        auto* box = new QLineEdit(&other);
        other.setGeometry(500, 400, 300, 80);
        other.show();
        other.activateWindow();
        // The other window must really be active first, or the pane would have no focus to take.
        QVERIFY(QTest::qWaitForWindowActive(&other));
        box->setFocus();

        TranslationPane pane(IniPath());
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QVERIFY(pane.close());  // closed by the user, then a translation comes
        pane.LoadDocument(LongDocument("casa", 2));
        pane.ShowWithoutActivating();
        QVERIFY(pane.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // Gives a late activation by the window manager time to arrive; checked at once, the focus
        // could still look untouched.
        QTest::qWait(300);
        QCOMPARE(QApplication::activeWindow(), &other);
        QCOMPARE(QApplication::focusWidget(), box);
        QTRY_COMPARE(pane.pos(), QPoint(99, 95));  // in its own place
    }

    // Keys in the pane leave another program's clipboard as it was: the same owner (xclip
    // stays only while it owns it) and the same bytes. Ctrl+A then Ctrl+C copies the text.
    void KeysLeaveTheClipboardAlone() {
        if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) {
            QSKIP("xclip is not installed");
        }
        QClipboard* clipboard = QGuiApplication::clipboard();
        QProcess xclip;
        // With -quiet xclip stays in the foreground. Otherwise it would fork into the background,
        // and the state of this process would say nothing about who owns the clipboard.
        xclip.start(
            QStringLiteral("xclip"),
            {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-quiet")});
        QVERIFY(xclip.waitForStarted());
        xclip.write("held elsewhere");
        // xclip reads its input to the end before it offers the text, so the channel must be
        // closed.
        xclip.closeWriteChannel();
        QTRY_COMPARE(clipboard->text(), QStringLiteral("held elsewhere"));

        TranslationPane pane(IniPath());
        pane.LoadDocument(LongDocument("casa", 2));
        pane.show();
        pane.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pane));
        QTextEdit* text = Named<QTextEdit>(pane, "translationText");
        text->setFocus();
        // Shift+End is where a selection could arise, and Ctrl+Home drops it again, so the Ctrl+C
        // that follows has nothing to copy.
        for (const QKeySequence& keys :
             {QKeySequence(Qt::Key_Shift), QKeySequence(Qt::Key_Right),
              QKeySequence(Qt::SHIFT | Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_Home),
              QKeySequence(Qt::Key_Escape)}) {
            QTest::keySequence(text, keys);
        }
        // Ctrl+C with nothing selected copies nothing.
        QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_C));
        // A clipboard change would arrive through the event loop, so the checks wait for one that
        // must not come.
        QTest::qWait(200);
        // The text alone would not be enough: a pane that took the clipboard and put the same text
        // back would pass that check, but xclip would have ended.
        QCOMPARE(xclip.state(), QProcess::Running);
        QCOMPARE(clipboard->text(), QStringLiteral("held elsewhere"));

        QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_A));
        QTest::keySequence(text, QKeySequence(Qt::CTRL | Qt::Key_C));
        QTRY_COMPARE(clipboard->text(), QStringLiteral("casa 0\ncasa 1"));
        // The copy carries HTML beside the plain text, so the formatting can be pasted too.
        QVERIFY(clipboard->mimeData()->hasHtml());
        QVERIFY(xclip.waitForFinished());  // it lost the clipboard to the copy
    }

    // The context menu: Copy only with a selection, the whole translation whatever is
    // selected, Select all.
    void ContextMenuCopies() {
        TranslationPane pane(IniPath());
        pane.LoadDocument(LongDocument("lup", 3));
        pane.show();
        pane.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pane));
        QTextEdit* text = Named<QTextEdit>(pane, "translationText");
        QClipboard* clipboard = QGuiApplication::clipboard();
        // A known text makes a refused copy visible as no change.
        clipboard->setText(QStringLiteral("before"));

        // Opens the context menu and picks the action with this object name. The timer is set
        // before the request because the menu runs its own event loop; the checks after each call
        // rely on sendEvent returning once the menu is closed.
        const auto choose = [text](const char* name) {
            QTimer::singleShot(200, text, [name] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu != nullptr);
                auto* action = menu->findChild<QAction*>(QLatin1String(name));
                QVERIFY(action != nullptr);
                if (action->isEnabled()) {
                    action->trigger();
                } else {
                    menu->setProperty("refused", true);
                }
                // Triggering an action from code does not close its menu, and an open menu would
                // keep sendEvent from returning.
                menu->close();
            });
            // A text edit receives mouse context menu requests through its viewport, with the
            // position given both in the viewport and on the screen.
            QWidget* viewport = text->viewport();
            const QPoint at(20, 20);
            QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
            QApplication::sendEvent(viewport, &request);
        };
        choose("paneCopyAction");  // disabled: nothing is selected
        QCOMPARE(clipboard->text(), QStringLiteral("before"));
        // Still nothing is selected, so this action must take its text from the document and not
        // from the selection.
        choose("paneCopyWholeAction");
        QTRY_COMPARE(clipboard->text(), QStringLiteral("lup 0\nlup 1\nlup 2"));
        QVERIFY(clipboard->mimeData()->html().contains(QStringLiteral("lup 1")));
        choose("paneSelectAllAction");
        // selectedText() separates paragraphs with U+2029 where the clipboard text has line
        // breaks.
        QCOMPARE(text->textCursor().selectedText(), QStringLiteral("lup 0\u2029lup 1\u2029lup 2"));
    }

    void ReadOnlyAndWrapping() {
        TranslationPane pane(IniPath());
        pane.LoadDocument(
            "{\\rtf1\\ansi a long line of words that cannot fit in two hundred pixels at all}");
        pane.show();
        pane.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pane));
        QTextEdit* text = Named<QTextEdit>(pane, "translationText");

        const QString before = text->toPlainText();
        text->setFocus();
        // Letters and Backspace cover both inserting and deleting; the text must survive each.
        QTest::keyClicks(text, QStringLiteral("xyz"));
        QTest::keyClick(text, Qt::Key_Backspace);
        QCOMPARE(text->toPlainText(), before);

        // The document is a single paragraph, so more than one line in its first block means it
        // was wrapped at the pane's width.
        QTRY_VERIFY(text->document()->firstBlock().layout()->lineCount() > 1);
        QVERIFY(!text->horizontalScrollBar()->isVisible());

        const QImage look = text->viewport()->grab().toImage();
        // A pixel near the bottom right corner, away from the start of the text, shows the pane's
        // background colour.
        QCOMPARE(QColor(look.pixel(look.width() - 3, look.height() - 3)), QColor(236, 255, 241));
    }

    // Created in the always-on-top band; out of it and back again through SetStayOnTop,
    // also across a close.
    void StayOnTopBand() {
        const auto stacking = CreateWindowStacking();
        TranslationPane pane(IniPath());
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // No call has asked for the band yet, so this is the state a new pane starts in.
        QTRY_VERIFY(stacking->IsAbove(pane));

        pane.SetStayOnTop(false);
        QTRY_VERIFY(!stacking->IsAbove(pane));

        QVERIFY(pane.close());
        // Set while the pane is hidden: the change must hold at the next show, and the pane must
        // not return with the state it was closed in.
        pane.SetStayOnTop(true);
        pane.ShowWithoutActivating();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QTRY_VERIFY(stacking->IsAbove(pane));

        QVERIFY(pane.close());
        pane.SetStayOnTop(false);
        pane.ShowWithoutActivating();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // A plain wait, because a retrying check for "not above" could succeed at once, before the
        // window manager has handled the new window.
        QTest::qWait(200);
        QVERIFY(!stacking->IsAbove(pane));
    }
};

// Creates a QApplication, which the widgets here need; the guiless variant would not do.
QTEST_MAIN(PaneTest)
#include "PaneTest.moc"
