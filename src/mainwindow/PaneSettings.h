#pragma once

#include <QPoint>
#include <QSize>

class IniFile;

// Sections "SizeT" and "PositionT" of the settings file: the translation pane's size and place.
struct PaneSettings {
    QSize size;
    QPoint position;
    // The file gives no place: the default one lies under the main window, out of sight.
    bool placeStored = false;

    // The defaults for keys the file lacks.
    static PaneSettings Read(const IniFile& ini, QSize defaultSize, QPoint defaultPosition);
    // Throws IniWriteError at the first value that cannot be written.
    void Write(IniFile& ini) const;
};
