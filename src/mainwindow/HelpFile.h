#pragma once

#include <QString>

class QWidget;

// Opens "help.htm" of the working folder in the desktop's program for documents; a missing
// file, or no such program, is told in a message over `parent`.
void ShowHelpFile(const QString& workingFolder, QWidget* parent);
