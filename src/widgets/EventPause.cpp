/*
 * Blocks the caller in a nested event loop until a single-shot timer quits it.
 */
#include "widgets/EventPause.h"

#include <QEventLoop>
#include <QTimer>

void PauseProcessingEvents(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
