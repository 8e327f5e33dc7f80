#pragma once

#include <QString>

class QWidget;

// A top-level window of this process whose caption equals `caption`, letter case ignored, hidden
// windows included; nullptr when there is none. Other programs' windows are never considered.
QWidget* FindOwnTopLevelWindow(const QString& caption);
