/*
 * Rebuilds a word-list model from real databases and checks what it then reports, first through
 * the model alone and then through a grid that shows it. Both tests attach a
 * QAbstractItemModelTester before the first rebuild, so a rebuild that announces its row changes
 * wrongly fails the test even where the final counts are right. The fixture or dictionary is
 * declared before the model and so outlives it.
 */
#include <QAbstractItemModelTester>
#include <QScrollBar>

#include "MainWindowFixture.h"
#include "mainwindow/WordGrid.h"
#include "mainwindow/WordListModel.h"

// The grid's model over the word list held in memory.
class WordListModelTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void staysConsistentAcrossRebuildsAndFailures() {
        MainWindowFixture fixture;
        Database db(QDir(fixture.Folder()).filePath(u"vorez.bts"_s), Database::Mode::ReadOnly,
                    QString());
        WordListModel model(std::make_shared<WordList>());
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

        model.Rebuild(db, WordListQuery::Build(Language::Romanian, Spelling::WithI, false,
                                               WordListQuery::Order::Ascending));
        QCOMPARE(model.rowCount(), MainWindowFixture::RomanianWords().size());
        QCOMPARE(model.columnCount(), 1);
        QCOMPARE(model.index(7, 0).data().toString(), u"casă"_s);
        QVERIFY(!(model.flags(model.index(7, 0)) & Qt::ItemIsEditable));

        // The same model is rebuilt while it holds rows, so the tester also sees the change from
        // the full list to three rows.
        model.Rebuild(db, WordListQuery::PhraseSearch(Language::English, u"go"_s));
        QCOMPARE(model.rowCount(), 3);

        // A failing rebuild leaves the list, and the model, empty.
        QVERIFY_THROWS_EXCEPTION(DatabaseError,
                                 model.Rebuild(db, WordListQuery::Text{u"select nonsense"_s, {}}));
        QCOMPARE(model.rowCount(), 0);
    }

    void aMillionRowsAreShownWithoutFetching() {
        FixtureDictionary dictionary;
        // Rows straight from a generating query: a million of them in list order.
        WordListModel model(std::make_shared<WordList>());
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // A query no reader may run: the builder's mode allows it.
        model.Rebuild(dictionary.Open(Database::Mode::Create),
                      {u"WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < "
                       "1000000) SELECT x, printf('w%07d', x) FROM n"_s,
                       std::nullopt});
        QCOMPARE(model.rowCount(), 1000000);
        // The whole count is there after the rebuild; a view could not jump to row 999999 if rows
        // arrived in batches.
        QVERIFY(!model.canFetchMore(QModelIndex()));

        WordGrid grid(&model);
        grid.resize(300, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Jumps from the end to the middle, the start and back. The last stop is the last row,
        // which the scroll bar check below depends on.
        for (const int row : {999999, 500000, 0, 999999}) {
            grid.FollowRow(row);
            QCOMPARE(grid.currentIndex().row(), row);
            QVERIFY(grid.viewport()->rect().contains(grid.visualRect(grid.currentIndex())));
        }
        QCOMPARE(grid.verticalScrollBar()->value(), grid.verticalScrollBar()->maximum());
        // Generated words run from w0000001 to w1000000, so a "w" proves a row is drawn there; an
        // invalid index would give an empty string.
        QCOMPARE(grid.indexAt(QPoint(5, 5)).data().toString().left(1), u"w"_s);
    }
};

VELTA_GUI_TEST_MAIN(WordListModelTest)
#include "WordListModelTest.moc"
