#pragma once

#include <QAbstractTableModel>
#include <memory>

#include "dictionary/WordList.h"

// The word list as the grid's model: one column, the headword as
// listed. Rows are read from the list in memory, so nothing is fetched.
class WordListModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // The list is shared with whoever browses it; the model keeps it as long as it lives.
    explicit WordListModel(std::shared_ptr<WordList> list, QObject* parent = nullptr);

    // Rebuilds the list (RebuildWordList) with the views told; on an error the
    // list is left empty and the error is thrown.
    void Rebuild(Database& db, const WordListQuery::Text& query);
    // Shows a list read elsewhere (in advance) in place of the one shown.
    void Replace(WordList list);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    std::shared_ptr<WordList> m_list;
};
