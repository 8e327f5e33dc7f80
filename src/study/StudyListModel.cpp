/*
 * Holds the rows of one list for a table view and narrows them by a search text. Replace swaps in
 * a whole new set and computes the search keys once; the filter model reads them through kKeyRole
 * and compares them with the key of the typed text. A note edited in the view comes back through
 * setData, which hands it to noteEdited before changing the row.
 */
#include "study/StudyListModel.h"

#include <QColor>
#include <QDateTime>

#include "text/PlainSpelling.h"
#include "widgets/UserMessages.h"

namespace {

enum Column { WordColumn, DirectionColumn, ThirdColumn, ColumnCount };

}  // namespace

QString SearchKey(const QString& text) { return WithoutDiacritics(text).toCaseFolded(); }

StudyListModel::StudyListModel(Kind kind, QObject* parent)
    : QAbstractTableModel(parent), m_kind(kind) {}

void StudyListModel::Replace(std::vector<StudyRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    // Callers need not fill in key, as it is overwritten here. This happens before endResetModel,
    // after which attached filters and views read the new rows.
    for (StudyRow& row : m_rows) row.key = SearchKey(row.word);
    endResetModel();
}

int StudyListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int StudyListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StudyListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const StudyRow& row = Row(index.row());
    if (role == kKeyRole) return row.key;
    if (role == Qt::ToolTipRole && !row.found) {
        return QStringLiteral("Negăsit în dicţionar/ Not found in the dictionary");
    }
    if (role == Qt::ForegroundRole && !row.found) return QColor(Qt::gray);
    // EditRole gets the same text as DisplayRole, so a note's editor opens with the current note.
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    switch (index.column()) {
        case WordColumn:
            return row.word;
        case DirectionColumn:
            return row.direction;
        default:
            if (m_kind == Kind::Favourites) return row.note;
            return QDateTime::fromMSecsSinceEpoch(row.time).toString(
                QStringLiteral("yyyy-MM-dd HH:mm"));
    }
}

QVariant StudyListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    switch (section) {
        case WordColumn:
            return QStringLiteral("Cuvînt/ Word");
        case DirectionColumn:
            return QStringLiteral("Direcţia/ Direction");
        default:
            return m_kind == Kind::Favourites ? QStringLiteral("Notă/ Note")
                                              : QStringLiteral("Cînd/ When");
    }
}

Qt::ItemFlags StudyListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (m_kind == Kind::Favourites && index.column() == ThirdColumn) flags |= Qt::ItemIsEditable;
    return flags;
}

bool StudyListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    // The reference points into m_rows, so noteEdited must not call Replace on this model before
    // it returns.
    StudyRow& row = m_rows[static_cast<std::size_t>(index.row())];
    const QString note = value.toString();
    // Stays false when noteEdited throws, since the assignment after it is skipped. With no
    // callback set, the note changes in the model alone.
    bool stored = false;
    RunGuarded([&] {
        if (noteEdited) noteEdited(row.id, note);
        stored = true;
    });
    if (!stored) return false;
    row.note = note;
    Q_EMIT dataChanged(index, index);
    return true;
}

void StudyFilterModel::SetSearch(const QString& text) {
    m_key = SearchKey(text.trimmed());
    invalidateFilter();
}

bool StudyFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (m_key.isEmpty()) return true;
    // Column 0 serves for the whole row, because data answers kKeyRole alike in every column. The
    // match is a plain substring: "ara" finds a word whose key is "tara".
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return index.data(StudyListModel::kKeyRole).toString().contains(m_key);
}
