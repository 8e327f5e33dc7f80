#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "study/StudyListModel.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// The window of the words looked up (History, newest first) and of the favourites, with a
// search box that filters the list shown as it is typed. A click on a word translates it in the
// main window; Delete removes the selected rows; a favourite's note is edited in place.
class StudyWindow : public QWidget {
    Q_OBJECT

  public:
    explicit StudyWindow(QWidget* parent = nullptr);

    StudyListModel& HistoryModel() { return *m_history; }
    StudyListModel& FavouritesModel() { return *m_favourites; }
    bool ShowsFavourites() const;
    void ShowFavourites(bool favourites);
    // The rows selected in the list shown, in the list's order.
    std::vector<StudyRow> SelectedRows() const;
    QLineEdit& SearchBox() { return *m_search; }

  Q_SIGNALS:
    void WordChosen(const QString& word, const QString& direction);
    void DeleteRequested(bool favourites, const std::vector<std::int64_t>& ids);
    void ClearHistoryRequested();
    void ExportToFileRequested();
    void ExportToAnkiRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QTableView* MakeList(StudyFilterModel* filter, const char* name);
    QTableView* ShownList() const;
    const StudyFilterModel* ShownFilter() const;
    void Choose(const QModelIndex& index);
    void DeleteSelected();

    StudyListModel* m_history;
    StudyListModel* m_favourites;
    StudyFilterModel* m_historyFilter;
    StudyFilterModel* m_favouritesFilter;
    QLineEdit* m_search;
    QTabWidget* m_tabs;
    QTableView* m_historyList;
    QTableView* m_favouritesList;
};
