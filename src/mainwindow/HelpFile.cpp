/*
 * Opens the help page in the desktop's own program, testing first that the file exists, so that a
 * missing file and a missing program are told in different messages.
 */
#include "mainwindow/HelpFile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "widgets/UserMessages.h"

void ShowHelpFile(const QString& workingFolder, QWidget* parent) {
    // One absolute path is tested, opened and named in the messages, so the user reads exactly
    // where the program looked.
    const QString help =
        QDir::toNativeSeparators(QDir(workingFolder).absoluteFilePath(QStringLiteral("help.htm")));
    if (!QFileInfo(help).isFile()) {
        ShowPlainMessage(
            QStringLiteral("The help cannot be shown: its file %1 is missing.").arg(help), parent);
        // Nothing is left to open, and going on could add a second message.
        return;
    }
    // Without a program to open documents (xdg-open, of xdg-utils) the help would not appear.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(help))) {
        ShowPlainMessage(QStringLiteral("The help could not be opened: no program to show it was "
                                        "found (xdg-open, from the package xdg-utils).\n\nThe "
                                        "help is the file %1; open it in a web browser.")
                             .arg(help),
                         parent);
    }
}
