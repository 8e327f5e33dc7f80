#pragma once

#include <QString>
#include <QStringView>
#include <functional>

#include "BuildLog.h"

// Calls back with each line of a UTF-8 file (without its line end) and its
// number from linesBefore + 1, counting it as read and moving the progress on;
// returns the last line's number. A line that is not UTF-8 or longer than the
// longest text a dictionary holds is reported and skipped; control characters
// but the tab are dropped, and the line reported. The bytes may be a file's
// piece of whole lines, with linesBefore the lines of the pieces before it.
qsizetype ForEachLine(const QString& file, const QByteArray& bytes, BuildLog& log,
                      const std::function<void(qsizetype number, QStringView line)>& handle,
                      qsizetype linesBefore = 0);

// The same, the lines taken a batch of kLineBatch at a time: lines are decoded
// and prepare(slot, line) runs for each on helper threads, then handle(number,
// line, slot) runs for each in file order on the caller's thread. The batches
// after the one being handled are prepared meanwhile, each into its own
// kLineBatch of the kLineSlots slots: prepare must touch nothing but what
// belongs to its slot, and handle nothing that prepare touches but the slots of
// the batch being handled.
inline constexpr std::size_t kLineBatch = 1024;
inline constexpr std::size_t kLineBatchesAhead = 4;
inline constexpr std::size_t kLineSlots = kLineBatchesAhead * kLineBatch;
qsizetype ForEachLineBatched(
    const QString& file, const QByteArray& bytes, BuildLog& log,
    const std::function<void(std::size_t slot, QStringView line)>& prepare,
    const std::function<void(qsizetype number, QStringView line, std::size_t slot)>& handle,
    qsizetype linesBefore = 0);

// Surrounding blanks removed and every run of blanks inside made one space.
QString Simplified(QStringView text);
