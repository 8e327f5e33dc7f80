#include "mainwindow/WordGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include "mainwindow/ProgramFont.h"
#include "mainwindow/WordListModel.h"
#include "settings/IniFile.h"

namespace {

const QString kSection = QStringLiteral("grid");

}  // namespace

WordGrid::WordGrid(WordListModel* model, QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("wordGrid"));
    setModel(model);
    setFont(ProgramFont::OfPixelSize(13));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control instead of stepping through its rows.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    // Fixed row heights keep a list of every headword of a language cheap to scroll.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Measured from the font set above, so the font has to be set first.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 3);

    QPalette colours = palette();
    // All three groups get the same colours, so the highlighted row looks the same when the window
    // loses the focus.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, QColor(236, 255, 241));
        colours.setColor(group, QPalette::Highlight, QColor(183, 183, 255));
        colours.setColor(group, QPalette::HighlightedText, Qt::black);
        colours.setColor(group, QPalette::Text, Qt::black);
    }
    setPalette(colours);

    // The selection model comes with setModel() above. A later setModel() would create another
    // one, and this connection would stay with the old.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_following && current.isValid()) Q_EMIT RowPicked(current.row());
            });
}

void WordGrid::FollowRow(qsizetype row, Scroll scroll) {
    if (row < 0 || row >= model()->rowCount()) return;
    const QModelIndex index = model()->index(static_cast<int>(row), 0);
    m_following = true;
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_following = false;
    // A row found for a text stands in the upper half of the view, with the entries after it
    // in sight; a step through the list scrolls no more than it must.
    const QRect place = visualRect(index);
    const bool upperHalf = place.top() >= 0 && place.bottom() <= viewport()->height() / 2;
    scrollTo(index, scroll == Scroll::ShowFollowing && !upperHalf ? PositionAtTop : EnsureVisible);
}

void WordGrid::LoadLayout(const IniFile& file) {
    const int rowHeight = file.ReadInteger(kSection, QStringLiteral("RowHeight"), 0);
    // A missing key reads as 0, which falls outside 8 to 64 and so keeps the height taken from the
    // font.
    if (rowHeight >= 8 && rowHeight <= 64) verticalHeader()->setDefaultSectionSize(rowHeight);
}

void WordGrid::SaveLayout(IniFile& file) const {
    try {
        file.WriteInteger(kSection, QStringLiteral("RowHeight"),
                          verticalHeader()->defaultSectionSize());
        file.WriteInteger(kSection, QStringLiteral("ColumnWidth"), columnWidth(0));
    } catch (const std::exception&) {
    }
}
