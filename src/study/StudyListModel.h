#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <cstdint>
#include <functional>
#include <vector>

// One row of the history or of the favourites as the window lists it.
struct StudyRow {
    std::int64_t id = 0;
    QString word;
    QString direction;
    QString note;
    std::int64_t time = 0;
    bool found = true;
    // The word without diacritics and letter case, for the search box.
    QString key;
};

// The rows of one list: word, direction and time; the favourites' note, edited in place.
class StudyListModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum class Kind { History, Favourites };
    static constexpr int kKeyRole = Qt::UserRole + 1;

    explicit StudyListModel(Kind kind, QObject* parent = nullptr);

    void Replace(std::vector<StudyRow> rows);
    const StudyRow& Row(int row) const { return m_rows[static_cast<std::size_t>(row)]; }
    // Called with the row's id and the new note; an error it throws keeps the old note.
    std::function<void(std::int64_t id, const QString& note)> noteEdited;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  private:
    Kind m_kind;
    std::vector<StudyRow> m_rows;
};

// The rows whose word holds the search text, diacritics and letter case aside.
class StudyFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetSearch(const QString& text);

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

  private:
    QString m_key;
};

// What the search box compares: no diacritics, no letter case.
QString SearchKey(const QString& text);
