/*
 * Creates the main window's widgets and returns them as a struct of plain pointers. Build works
 * from top to bottom: first the tool bar, then a central column with the word list over a strip of
 * fixed height that holds the letter buttons, the search controls, the input box and the
 * suggestion line. ToolButton and LetterButton give the buttons their shared look, focus rule and
 * screen reader texts. Qt's parent and child tree owns the widgets, so the pointers are good only
 * as long as the window keeps them. No signals are connected here; that is left to whoever holds
 * the struct.
 */
#include "mainwindow/MainWindowControls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include "mainwindow/InputBox.h"
#include "mainwindow/MenuPictures.h"
#include "mainwindow/ProgramFont.h"
#include "mainwindow/SuggestionLine.h"
#include "mainwindow/WordGrid.h"

namespace {

// A screen reader announces the name, then the description.
void Describe(QWidget* widget, const QString& name, const QString& description) {
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
}

// The button has no parent yet; the tool bar or layout it is added to takes it over. The tip
// doubles as the accessible name, because a button with only a picture has no text to read out.
QToolButton* ToolButton(const char* name, MenuPictures::Index picture, const QString& tip,
                        QSize size, const QString& description) {
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setIcon(MenuPictures::Picture(picture));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(tip);
    Describe(button, tip, description);
    button->setAutoRaise(true);
    button->setFixedSize(size);
    // Clicks leave the keyboard focus where it is, in the box.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The tag is the single source for the button's letter: text, accessible name and description all
// derive from it through LetterOfTag. Tag 4, for instance, gives the text "ş" and the name "Letter
// ş".
QToolButton* LetterButton(const char* name, int tag) {
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setProperty("Tag", tag);
    button->setText(QString(MainWindowControls::LetterOfTag(tag)));
    button->setFont(ProgramFont::OfPixelSize(14, true));
    button->setFixedSize(27, 24);
    // A click leaves the focus in the box; Tab still reaches the button, for keyboards
    // that cannot type the letter.
    button->setFocusPolicy(Qt::TabFocus);
    const QString letter = button->text();
    Describe(button, QStringLiteral("Letter ") + letter,
             QStringLiteral("Inserts %1 into the word to look up, at the cursor.").arg(letter));
    return button;
}

}  // namespace

// Needs inputBox to be set. The article travels with the language, so the text reads "Type a
// Romanian word" or "Type an English word". The description does not follow the direction by
// itself: call this again after a switch.
void MainWindowControls::DescribeSourceLanguage(bool romanian) const {
    inputBox->setAccessibleDescription(
        QStringLiteral("Type %1 word; the list follows as you type. Enter shows the translation.")
            .arg(romanian ? QStringLiteral("a Romanian") : QStringLiteral("an English")));
}

// A tag outside 1 to 5 gives a null QChar. The letters for 4 and 5 are the cedilla characters
// U+015F and U+0163; the comma-below forms U+0219 and U+021B are different characters and do not
// compare equal to them.
QChar MainWindowControls::LetterOfTag(int tag) {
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

MainWindowControls MainWindowControls::Build(QMainWindow& window, WordListModel* model) {
    // The braces set each pointer to null until its widget is made.
    MainWindowControls ui{};

    ui.toolBar = new QToolBar(&window);
    ui.toolBar->setObjectName(QStringLiteral("toolBar"));
    ui.toolBar->setMovable(false);
    ui.toolBar->setFloatable(false);
    // With this policy a right click is not passed on to the main window, whose own popup menu
    // could hide the bar. Disabling the toggle action closes the same way out for a menu that
    // lists it.
    ui.toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    ui.toolBar->toggleViewAction()->setEnabled(false);
    Describe(ui.toolBar, QStringLiteral("Tool bar"),
             QStringLiteral("Copy, Paste, Translate, Direction and Above all, as in the menus."));
    const QSize tool(25, 25);
    ui.copyButton =
        ToolButton("copyButton", MenuPictures::Copy, QStringLiteral("Copy"), tool,
                   QStringLiteral("Copies the selected text of the input box. Ctrl+C."));
    ui.pasteButton = ToolButton(
        "pasteButton", MenuPictures::Paste, QStringLiteral("Paste"), tool,
        QStringLiteral("Pastes the clipboard's text into the input box and looks it up. Ctrl+V."));
    ui.translateButton = ToolButton(
        "translateButton", MenuPictures::Translate, QStringLiteral("Translate"), tool,
        QStringLiteral("Shows the translation of the highlighted word in the translation window. "
                       "Enter."));
    ui.directionButton =
        ToolButton("directionButton", MenuPictures::Direction, QStringLiteral("Direction"), tool,
                   QStringLiteral("Switches between Romanian to English and English to Romanian."));
    ui.aboveAllButton = ToolButton(
        "aboveAllButton", MenuPictures::AboveOff, QStringLiteral("Above All"), QSize(26, 25),
        QStringLiteral("Keeps this window and the translation window above all other windows."));
    // A new button is unchecked, which matches the AboveOff picture it starts with.
    ui.aboveAllButton->setCheckable(true);
    for (QToolButton* button :
         {ui.copyButton, ui.pasteButton, ui.translateButton, ui.directionButton}) {
        ui.toolBar->addWidget(button);
    }
    // A tool bar has no stretch of its own, so an empty expanding widget takes the spare width and
    // pushes the Above All button to the right edge.
    auto* spring = new QWidget;
    spring->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui.toolBar->addWidget(spring);
    ui.toolBar->addWidget(ui.aboveAllButton);
    window.addToolBar(Qt::TopToolBarArea, ui.toolBar);

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ui.wordGrid = new WordGrid(model);
    Describe(ui.wordGrid, QStringLiteral("Word list"),
             QStringLiteral("The dictionary's words in alphabetical order; it follows the word you "
                            "type. Enter or a double-click shows the highlighted word's "
                            "translation."));
    // Only the list has a stretch factor and the strip's height is fixed, so the list takes up
    // each change of the window's height.
    column->addWidget(ui.wordGrid, 1);

    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("inputStrip"));
    // The height is the sum of its parts: 2 for the top margin, rows of 24, 24 and 22, and two
    // gaps of 2 make 76. Changing a row's height or the spacing means changing this number too.
    strip->setFixedHeight(76);
    auto* lines = new QVBoxLayout(strip);
    lines->setContentsMargins(0, 2, 0, 0);
    lines->setSpacing(2);
    auto* first = new QHBoxLayout;
    first->setContentsMargins(0, 0, 0, 0);
    first->setSpacing(0);
    const char* names[] = {"letterButtonABreve", "letterButtonICircumflex", "letterButtonTCedilla",
                           "letterButtonSCedilla", "letterButtonACircumflex"};
    // Pairs with names by position and follows the order on screen, ă î ţ ş â, not the order of
    // the tags. Index 2 is "letterButtonTCedilla" with tag 5, so a tag cannot be worked out from
    // the index. Both arrays need as many entries as letterButtons.
    const int tags[] = {1, 2, 5, 4, 3};
    for (std::size_t i = 0; i < ui.letterButtons.size(); ++i) {
        ui.letterButtons[i] = LetterButton(names[i], tags[i]);
        first->addWidget(ui.letterButtons[i]);
    }
    first->addStretch(1);
    ui.phraseSearchBox = new QCheckBox(QStringLiteral("Selection"));
    ui.phraseSearchBox->setObjectName(QStringLiteral("phraseSearchBox"));
    ui.phraseSearchBox->setFont(ProgramFont::OfPixelSize(12, true));
    Describe(ui.phraseSearchBox, QStringLiteral("Selection"),
             QStringLiteral("Phrase search. When checked, the search button after it lists the "
                            "entries made of the typed word, or that begin or end with it."));
    first->addWidget(ui.phraseSearchBox);
    first->addSpacing(6);
    ui.searchButton = ToolButton(
        "searchButton", MenuPictures::Search, QStringLiteral("Search"), QSize(29, 24),
        QStringLiteral("Lists the entries made of the typed word, or that begin or end with it."));
    // No menu command runs the search: Tab must reach the button.
    ui.searchButton->setFocusPolicy(Qt::TabFocus);
    first->addWidget(ui.searchButton);
    // Adding the row to the strip's layout also makes the strip the parent of the widgets in the
    // row.
    lines->addLayout(first);
    ui.inputBox = new InputBox;
    ui.inputBox->setFixedHeight(24);
    ui.inputBox->setAccessibleName(QStringLiteral("Word to look up"));
    // Must come after inputBox is assigned, since it writes through that pointer. The text starts
    // out for Romanian as the source language.
    ui.DescribeSourceLanguage(true);
    lines->addWidget(ui.inputBox);
    ui.suggestionLine = new SuggestionLine;
    lines->addWidget(ui.suggestionLine);
    column->addWidget(strip);

    // The window takes ownership of the central widget and, with it, of the list and the strip.
    window.setCentralWidget(central);
    return ui;
}
