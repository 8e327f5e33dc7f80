#pragma once

#include <QChar>
#include <array>

class InputBox;
class QCheckBox;
class QMainWindow;
class QToolBar;
class QToolButton;
class SuggestionLine;
class WordGrid;
class WordListModel;

// The controls of the main window below its menu bar: the tool bar, the word
// list, and the strip with the letter buttons, the phrase search, the box and the line of
// suggestions under it.
struct MainWindowControls {
    QToolBar* toolBar;
    QToolButton* copyButton;
    QToolButton* pasteButton;
    QToolButton* translateButton;
    QToolButton* directionButton;
    QToolButton* aboveAllButton;
    WordGrid* wordGrid;
    // The letter buttons, left to right; each holds its Tag.
    std::array<QToolButton*, 5> letterButtons;
    QCheckBox* phraseSearchBox;
    QToolButton* searchButton;
    InputBox* inputBox;
    SuggestionLine* suggestionLine;

    static MainWindowControls Build(QMainWindow& window, WordListModel* model);
    // What a screen reader says the box is for names the language to type.
    void DescribeSourceLanguage(bool romanian) const;
    // The letter of a letter button's Tag (1 ă, 2 î, 3 â, 4 ş, 5 ţ).
    static QChar LetterOfTag(int tag);
};
