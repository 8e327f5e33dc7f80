/*
 * Counts a widget's paint events in an event filter that lets them through, because
 * QObject::eventFilter returns false.
 */
#include "PaintCounter.h"

#include <QEvent>
#include <QWidget>

PaintCounter::PaintCounter(QWidget& widget) : QObject(&widget) { widget.installEventFilter(this); }

bool PaintCounter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) ++m_count;
    return QObject::eventFilter(watched, event);
}
