#pragma once

#include <QPoint>
#include <QSize>
#include <string>

#include "dictionary/Languages.h"

class IniFile;

// Sections "Size", "Position" and "Lang" of the settings file: the main window's size and
// place, the grid's height, the direction and the spelling. Section names are read without
// regard to letter case, so a file that holds "[lang]" reads the same.
struct MainWindowSettings {
    QSize size{630, 419};
    QPoint position{69, 45};
    // Kept for its place in the file only: the layout sizes the grid.
    int gridHeight = 285;
    Languages languages;
    // The error the word list or the translation would meet with a stored code that names no
    // table or column; `languages` are then the defaults. Empty when every code is known.
    std::string languagesProblem;

    // The defaults for keys the file lacks.
    static MainWindowSettings Read(const IniFile& ini);
    // Throws IniWriteError at the first value that cannot be written.
    void Write(IniFile& ini) const;
};
