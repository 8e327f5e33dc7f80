/*
 * Keeps a QSize or QPoint as two integers in a settings section the caller names; readers and
 * writers share one set of keys, so a written value is found again.
 */
#include "mainwindow/StoredGeometry.h"

#include "settings/IniFile.h"

namespace StoredGeometry {
namespace {
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kX = QStringLiteral("X");
const QString kY = QStringLiteral("Y");
}  // namespace

QSize ReadSize(const IniFile& ini, const QString& section, QSize defaultSize) {
    return {ini.ReadInteger(section, kWidth, defaultSize.width()),
            ini.ReadInteger(section, kHeight, defaultSize.height())};
}

QPoint ReadPlace(const IniFile& ini, const QString& section, QPoint defaultPlace) {
    // Each coordinate falls back separately: with only X=40 stored and a default of (99, 95), the
    // result is (40, 95).
    return {ini.ReadInteger(section, kX, defaultPlace.x()),
            ini.ReadInteger(section, kY, defaultPlace.y())};
}

bool HasPlace(const IniFile& ini, const QString& section) {
    // The empty default makes a missing key visible, which ReadPlace would hide behind its own
    // default.
    return !ini.ReadString(section, kX, QString()).isEmpty() &&
           !ini.ReadString(section, kY, QString()).isEmpty();
}

void WriteSize(IniFile& ini, const QString& section, QSize size) {
    ini.WriteInteger(section, kWidth, size.width());
    ini.WriteInteger(section, kHeight, size.height());
}

void WritePlace(IniFile& ini, const QString& section, QPoint place) {
    ini.WriteInteger(section, kX, place.x());
    ini.WriteInteger(section, kY, place.y());
}

}  // namespace StoredGeometry
