/*
 * Shows the history and the favourites on two tabs, each a table view over a filter over a list
 * model, with one search box driving both filters. The window changes no stored words itself:
 * clicks, buttons and the Delete key become signals carrying copied data, and the receiver acts
 * and refills the models. View indexes belong to the filter, so they are mapped to the source
 * model before a row is read. Which list an action concerns follows from the current tab.
 */
#include "study/StudyWindow.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

StudyWindow::StudyWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_history(new StudyListModel(StudyListModel::Kind::History, this)),
      m_favourites(new StudyListModel(StudyListModel::Kind::Favourites, this)),
      m_historyFilter(new StudyFilterModel(this)),
      m_favouritesFilter(new StudyFilterModel(this)),
      m_search(new QLineEdit(this)),
      m_tabs(new QTabWidget(this)) {
    setObjectName(QStringLiteral("studyWindow"));
    setWindowTitle(QStringLiteral("VELTA - Istoric şi favorite/ History and favourites"));
    resize(520, 420);
    // The filters get their source before MakeList runs, since the column widths set there need
    // existing columns.
    m_historyFilter->setSourceModel(m_history);
    m_favouritesFilter->setSourceModel(m_favourites);
    m_search->setObjectName(QStringLiteral("studySearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută/ Search"));
    m_search->setClearButtonEnabled(true);
    m_historyList = MakeList(m_historyFilter, "historyList");
    m_favouritesList = MakeList(m_favouritesFilter, "favouritesList");
    m_tabs->setObjectName(QStringLiteral("studyTabs"));
    // The order of the tabs matters: ShowsFavourites and ShowFavourites take index 0 as the
    // history and 1 as the favourites.
    m_tabs->addTab(m_historyList, QStringLiteral("Istoric/ History"));
    m_tabs->addTab(m_favouritesList, QStringLiteral("Favorite/ Favourites"));

    const auto button = [this](const char* name, const QString& caption) {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(QLatin1String(name));
        made->setAutoDefault(false);
        return made;
    };
    QPushButton* toFile = button("exportFileButton", QStringLiteral("În fişier/ To a file..."));
    QPushButton* toAnki = button("exportAnkiButton", QStringLiteral("În Anki/ To Anki..."));
    QPushButton* remove = button("deleteButton", QStringLiteral("Şterge/ Delete"));
    QPushButton* clear =
        button("clearHistoryButton", QStringLiteral("Goleşte istoricul/ Clear history"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {toFile, toAnki, remove}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(clear);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    // Both filters follow the text, so the search still holds after a change of tab.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_historyFilter->SetSearch(text);
        m_favouritesFilter->SetSearch(text);
    });
    connect(toFile, &QPushButton::clicked, this, &StudyWindow::ExportToFileRequested);
    connect(toAnki, &QPushButton::clicked, this, &StudyWindow::ExportToAnkiRequested);
    connect(clear, &QPushButton::clicked, this, &StudyWindow::ClearHistoryRequested);
    connect(remove, &QPushButton::clicked, this, &StudyWindow::DeleteSelected);
    // The search box keeps its own Delete: a line edit takes the key before any shortcut.
    auto* deleteKey = new QAction(this);
    deleteKey->setShortcut(QKeySequence::Delete);
    // The key works while the focus is on this window or a widget inside it, so it also reaches
    // the lists.
    deleteKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(deleteKey);
    connect(deleteKey, &QAction::triggered, this, &StudyWindow::DeleteSelected);
    // Clearing applies to the history alone, so its button is disabled on the favourites tab. It
    // starts enabled because the history tab is shown first.
    connect(m_tabs, &QTabWidget::currentChanged, this,
            [clear, this] { clear->setEnabled(!ShowsFavourites()); });
}

QTableView* StudyWindow::MakeList(StudyFilterModel* filter, const char* name) {
    auto* list = new QTableView(this);
    list->setObjectName(QLatin1String(name));
    // The model comes before the column widths below: a header without sections ignores them.
    list->setModel(filter);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 6);
    // The third column, the time or the note, takes the width left by the two fixed ones.
    list->horizontalHeader()->setStretchLastSection(true);
    list->setColumnWidth(0, 160);
    list->setColumnWidth(1, 120);
    list->setWordWrap(false);
    connect(list, &QTableView::clicked, this, &StudyWindow::Choose);
    return list;
}

void StudyWindow::Choose(const QModelIndex& index) {
    // A click on the note edits it, elsewhere it translates the word.
    if (!index.isValid() || (index.flags() & Qt::ItemIsEditable)) return;
    // The cast holds because MakeList connects this slot only to views whose model is a
    // StudyFilterModel over a StudyListModel.
    const auto* filter = static_cast<const StudyFilterModel*>(index.model());
    const auto& model = static_cast<const StudyListModel&>(*filter->sourceModel());
    // Filter rows differ from model rows once a search hides some: with model rows 0 and 1 hidden,
    // a click on row 0 must read model row 2.
    const StudyRow& row = model.Row(filter->mapToSource(index).row());
    // After the click's handling: the translation records the word, which renews the lists
    // under the view that is still handling the click.
    QMetaObject::invokeMethod(
        this,
        [this, word = row.word, direction = row.direction] { Q_EMIT WordChosen(word, direction); },
        Qt::QueuedConnection);
}

bool StudyWindow::ShowsFavourites() const { return m_tabs->currentIndex() == 1; }

void StudyWindow::ShowFavourites(bool favourites) { m_tabs->setCurrentIndex(favourites ? 1 : 0); }

QTableView* StudyWindow::ShownList() const {
    return ShowsFavourites() ? m_favouritesList : m_historyList;
}

const StudyFilterModel* StudyWindow::ShownFilter() const {
    return ShowsFavourites() ? m_favouritesFilter : m_historyFilter;
}

std::vector<StudyRow> StudyWindow::SelectedRows() const {
    // There is one index per selected row, in no promised order, hence the sort. The row numbers
    // are the filter's, so the result follows the order on screen, and rows hidden by the search
    // are not included.
    QModelIndexList selected = ShownList()->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    const StudyFilterModel* filter = ShownFilter();
    const auto& model = static_cast<const StudyListModel&>(*filter->sourceModel());
    // Rows are copied out, so the result stays valid when a model is refilled.
    std::vector<StudyRow> rows;
    for (const QModelIndex& index : selected)
        rows.push_back(model.Row(filter->mapToSource(index).row()));
    return rows;
}

// Both the button and the Delete key end here. The rows stay in the list until the receiver of
// DeleteRequested refills the model; with nothing selected, no signal is sent. The ids go with the
// flag for the list, which tells the receiver where to look them up.
void StudyWindow::DeleteSelected() {
    std::vector<std::int64_t> ids;
    for (const StudyRow& row : SelectedRows()) ids.push_back(row.id);
    if (!ids.empty()) Q_EMIT DeleteRequested(ShowsFavourites(), ids);
}

void StudyWindow::keyPressEvent(QKeyEvent* event) {
    // Escape arrives here only if the focused child left it unhandled, so in an open note editor
    // it first cancels the edit and the window stays.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
