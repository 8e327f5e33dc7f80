/*
 * Reads and writes the translation pane's size and place, with the defaults supplied by the
 * caller.
 */
#include "mainwindow/PaneSettings.h"

#include "mainwindow/StoredGeometry.h"

namespace {
const QString kSize = QStringLiteral("SizeT");
const QString kPosition = QStringLiteral("PositionT");
}  // namespace

PaneSettings PaneSettings::Read(const IniFile& ini, QSize defaultSize, QPoint defaultPosition) {
    PaneSettings settings;
    settings.size = StoredGeometry::ReadSize(ini, kSize, defaultSize);
    settings.position = StoredGeometry::ReadPlace(ini, kPosition, defaultPosition);
    // Asked separately, since a position equal to the default does not tell whether the file held
    // one.
    settings.placeStored = StoredGeometry::HasPlace(ini, kPosition);
    return settings;
}

void PaneSettings::Write(IniFile& ini) const {
    StoredGeometry::WriteSize(ini, kSize, size);
    StoredGeometry::WritePlace(ini, kPosition, position);
}
