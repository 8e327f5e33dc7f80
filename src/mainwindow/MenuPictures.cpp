/*
 * Turns a picture index into an icon, from the desktop's theme with a built-in fallback or from
 * the built-in drawings alone, and assembles the program's icon from several sizes. Paths that
 * begin with ":/" name Qt resources, which must be registered before use, so each function that
 * loads one calls InitVeltaResources first.
 */
#include "mainwindow/MenuPictures.h"

#include "resources/VeltaResources.h"

namespace MenuPictures {
namespace {

QIcon Themed(const char* name, const char* ours) {
    InitVeltaResources();
    return QIcon::fromTheme(QLatin1String(name), QIcon(QLatin1String(ours)));
}

QIcon Ours(const char* name) {
    InitVeltaResources();
    return QIcon(QLatin1String(name));
}

}  // namespace

QIcon Picture(Index index) {
    switch (index) {
        case Help:
            return Themed("help-contents", ":/menu/help.png");
        case Info:
            return Themed("help-about", ":/menu/info.png");
        case Paste:
            return Themed("edit-paste", ":/menu/paste.png");
        case Copy:
            return Themed("edit-copy", ":/menu/copy.png");
        case Search:
            return Themed("edit-find", ":/menu/search.png");
        case Exit:
            return Themed("application-exit", ":/menu/exit.png");
        // No theme has these three.
        case Translate:
            return Ours(":/menu/translate.png");
        case Direction:
            return Ours(":/menu/direction.png");
        case AboveOff:
            return Ours(":/menu/above_off.png");
        case AboveOn:
            return Ours(":/menu/above_on.png");
    }
    // Reached only by a number that is no enumerator, such as 5 or 9 in the gaps of Index; the
    // result is a null icon.
    return {};
}

QIcon ApplicationIcon() {
    InitVeltaResources();
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Each size in the list needs its own file: 16 loads ":/icons/velta-16.png".
        icon.addFile(QStringLiteral(":/icons/velta-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace MenuPictures
