#pragma once

#include <QTableView>

class IniFile;
class WordListModel;

// The word list grid: the word list in one stretched column, no header and no
// grid lines. It keeps its own layout in section "grid" of a settings file.
class WordGrid : public QTableView {
    Q_OBJECT

  public:
    explicit WordGrid(WordListModel* model, QWidget* parent = nullptr);

    enum class Scroll { Nearest, ShowFollowing };
    // Highlights the list's current row and scrolls it into view: as little as it takes, or,
    // when it is out of sight, to the top of the view so the entries after it show.
    void FollowRow(qsizetype row, Scroll scroll = Scroll::Nearest);

    void LoadLayout(const IniFile& file);
    // Write errors are ignored: the layout is a convenience.
    void SaveLayout(IniFile& file) const;

  Q_SIGNALS:
    // The user made a row current (click, keys or incremental search in the grid).
    void RowPicked(int row);

  private:
    bool m_following = false;
};
