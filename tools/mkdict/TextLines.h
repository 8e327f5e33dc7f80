#pragma once

#include <QString>
#include <QStringView>
#include <functional>

#include "BuildLog.h"

// Calls back with each line of a UTF-8 file (without its line end) and its
// number from 1, counting it as read and moving the progress on. A line that
// is not UTF-8 or longer than the longest text a dictionary holds is reported
// and skipped; control characters but the tab are dropped, and the line reported.
void ForEachLine(const QString& file, const QByteArray& bytes, BuildLog& log,
                 const std::function<void(qsizetype number, QStringView line)>& handle);

// Surrounding blanks removed and every run of blanks inside made one space.
QString Simplified(QStringView text);
