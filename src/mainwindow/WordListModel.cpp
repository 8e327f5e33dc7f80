#include "mainwindow/WordListModel.h"

#include <utility>

WordListModel::WordListModel(std::shared_ptr<WordList> list, QObject* parent)
    : QAbstractTableModel(parent), m_list(std::move(list)) {}

void WordListModel::Rebuild(Database& db, const WordListQuery::Text& query) {
    beginResetModel();
    try {
        m_list->Rebuild(db, query);
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

void WordListModel::Replace(WordList list) {
    beginResetModel();
    *m_list = std::move(list);
    endResetModel();
}

int WordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_list->Count());
}

int WordListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant WordListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    if (role == Qt::DisplayRole) return m_list->HeadwordAt(index.row());
    return {};
}

Qt::ItemFlags WordListModel::flags(const QModelIndex& index) const {
    // Read-only: the rows can be picked, never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
