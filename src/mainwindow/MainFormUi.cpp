/*
 * Creates the widgets of a main window and arranges them: a fixed tool bar on top, then the word
 * grid, then a strip with the letter buttons, the search controls and the input box. Build returns
 * plain pointers to the widgets, which belong to their Qt parents and live no longer than the
 * window's tool bar and central widget. Signals are not connected here.
 */
#include "mainwindow/MainFormUi.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include "mainwindow/InputBox.h"
#include "mainwindow/MenuPictures.h"
#include "mainwindow/WordGrid.h"

namespace {

// The button is returned without a parent; the tool bar or layout it is added to gives it one.
QToolButton* ToolButton(const char* name, MenuPictures::Index picture, const QString& tip,
                        QSize size) {
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setIcon(MenuPictures::Picture(picture));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFixedSize(size);
    // Clicks leave the keyboard focus where it is, in the box.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QToolButton* LetterButton(const char* name, int tag) {
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    // The tag travels with the button as a dynamic property, from which the letter can be found
    // again through LetterOfTag.
    button->setProperty("Tag", tag);
    button->setText(QString(MainFormUi::LetterOfTag(tag)));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setBold(true);
    button->setFont(font);
    button->setFixedSize(27, 24);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

// Tags run from 1 to 5; another value gives a null character rather than an error.
QChar MainFormUi::LetterOfTag(int tag) {
    switch (tag) {
        case 1:
            return u'ă';
        case 2:
            return u'î';
        case 3:
            return u'â';
        case 4:
            return u'ş';
        case 5:
            return u'ţ';
        default:
            return {};
    }
}

MainFormUi MainFormUi::Build(QMainWindow& window, WordListModel* model) {
    // Value-initialised, so each pointer is null until its widget is made.
    MainFormUi ui{};

    ui.ToolBar1 = new QToolBar(&window);
    ui.ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ui.ToolBar1->setMovable(false);
    ui.ToolBar1->setFloatable(false);
    ui.ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    // This action would hide the tool bar; together with the blocked context menu, it is disabled
    // so the bar stays in view.
    ui.ToolBar1->toggleViewAction()->setEnabled(false);
    const QSize tool(25, 25);
    ui.Copy1 = ToolButton("Copy1", MenuPictures::Copy, QStringLiteral("Copy"), tool);
    ui.Paste1 = ToolButton("Paste1", MenuPictures::Paste, QStringLiteral("Paste"), tool);
    ui.TranslateBtn =
        ToolButton("TranslateBtn", MenuPictures::Translate, QStringLiteral("Translate"), tool);
    ui.DirectionBtn =
        ToolButton("DirectionBtn", MenuPictures::Direction, QStringLiteral("Direction"), tool);
    ui.AboveBut =
        ToolButton("AboveBut", MenuPictures::AboveOff, QStringLiteral("Above All"), QSize(26, 25));
    ui.AboveBut->setCheckable(true);
    for (QToolButton* button : {ui.Copy1, ui.Paste1, ui.TranslateBtn, ui.DirectionBtn}) {
        ui.ToolBar1->addWidget(button);
    }
    // An empty widget that takes up the spare width and so pushes the button added after it to the
    // right end.
    auto* spring = new QWidget;
    spring->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui.ToolBar1->addWidget(spring);
    ui.ToolBar1->addWidget(ui.AboveBut);
    window.addToolBar(Qt::TopToolBarArea, ui.ToolBar1);

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ui.cuvGrid = new WordGrid(model);
    // The stretch of 1 gives the grid the height left over by the fixed strip, so resizing the
    // window resizes the grid.
    column->addWidget(ui.cuvGrid, 1);

    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("Panel1"));
    // The height is the sum of what is inside: 2 above, 24 for the buttons, 2 between the rows and
    // 24 for the input box.
    strip->setFixedHeight(52);
    auto* lines = new QVBoxLayout(strip);
    lines->setContentsMargins(0, 2, 0, 0);
    lines->setSpacing(2);
    auto* first = new QHBoxLayout;
    first->setContentsMargins(0, 0, 0, 0);
    first->setSpacing(0);
    const char* names[] = {"AdvToolButton2", "AdvToolButton3", "AdvToolButton4", "AdvToolButton5",
                           "AdvToolButton6"};
    // Parallel to names and not in numeric order: from left to right the buttons read ă, î, ţ, ş,
    // â. The loop runs over letterButtons, so both arrays need at least as many entries as it has.
    const int tags[] = {1, 2, 5, 4, 3};
    for (std::size_t i = 0; i < ui.letterButtons.size(); ++i) {
        ui.letterButtons[i] = LetterButton(names[i], tags[i]);
        first->addWidget(ui.letterButtons[i]);
    }
    first->addStretch(1);
    ui.CheckBox2 = new QCheckBox(QStringLiteral("Selection"));
    ui.CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    QFont checkFont(QStringLiteral("Arial"));
    checkFont.setPixelSize(12);
    checkFont.setBold(true);
    ui.CheckBox2->setFont(checkFont);
    first->addWidget(ui.CheckBox2);
    first->addSpacing(6);
    ui.SelButton =
        ToolButton("SelButton", MenuPictures::Search, QStringLiteral("Search"), QSize(29, 24));
    first->addWidget(ui.SelButton);
    // Until now this row had no parent widget; adding it here makes the strip the parent of its
    // buttons and check box.
    lines->addLayout(first);
    ui.edit = new InputBox;
    ui.edit->setFixedHeight(24);
    lines->addWidget(ui.edit);
    column->addWidget(strip);

    // The window takes ownership of the central widget and, through it, of the grid and the strip.
    window.setCentralWidget(central);
    return ui;
}
