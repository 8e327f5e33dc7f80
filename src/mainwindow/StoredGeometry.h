#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

class IniFile;

// A window's size ("Width", "Height") and place ("X", "Y") as the settings file keeps them,
// each in a section of its own.
namespace StoredGeometry {

QSize ReadSize(const IniFile& ini, const QString& section, QSize defaultSize);
QPoint ReadPlace(const IniFile& ini, const QString& section, QPoint defaultPlace);
// Whether the section gives both coordinates.
bool HasPlace(const IniFile& ini, const QString& section);

// Throw IniWriteError at the first value that cannot be written.
void WriteSize(IniFile& ini, const QString& section, QSize size);
void WritePlace(IniFile& ini, const QString& section, QPoint place);

}  // namespace StoredGeometry
