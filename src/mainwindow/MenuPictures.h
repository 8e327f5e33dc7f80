#pragma once

#include <QIcon>

// The image list ImageList1 of the main window's menus and tool buttons: the
// desktop's icon theme where it has the picture, our own drawing otherwise.
namespace MenuPictures {

enum Index {
    Help = 0,
    Info = 1,
    Paste = 2,
    Copy = 3,
    Search = 4,
    Exit = 8,
    Translate = 11,
    Direction = 12,
    AboveOff = 13,
    AboveOn = 14,
};

QIcon Picture(Index index);

// The program's own icon: window, taskbar and notification area.
QIcon ApplicationIcon();

}  // namespace MenuPictures
