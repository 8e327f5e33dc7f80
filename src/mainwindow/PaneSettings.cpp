#include "mainwindow/PaneSettings.h"

#include "settings/IniFile.h"

namespace {
const QString kSize = QStringLiteral("SizeT");
const QString kPosition = QStringLiteral("PositionT");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kX = QStringLiteral("X");
const QString kY = QStringLiteral("Y");
}  // namespace

PaneSettings PaneSettings::Read(const IniFile& ini, QSize defaultSize, QPoint defaultPosition) {
    PaneSettings settings;
    settings.size = QSize(ini.ReadInteger(kSize, kWidth, defaultSize.width()),
                          ini.ReadInteger(kSize, kHeight, defaultSize.height()));
    settings.position = QPoint(ini.ReadInteger(kPosition, kX, defaultPosition.x()),
                               ini.ReadInteger(kPosition, kY, defaultPosition.y()));
    settings.placeStored = !ini.ReadString(kPosition, kX, QString()).isEmpty() &&
                           !ini.ReadString(kPosition, kY, QString()).isEmpty();
    return settings;
}

void PaneSettings::Write(IniFile& ini) const {
    ini.WriteInteger(kSize, kWidth, size.width());
    ini.WriteInteger(kSize, kHeight, size.height());
    ini.WriteInteger(kPosition, kX, position.x());
    ini.WriteInteger(kPosition, kY, position.y());
}
