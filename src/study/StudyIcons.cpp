/*
 * Paints the star and speaker icons with QPainter rather than loading image files. Both functions
 * start from a fresh transparent pixmap and wrap the result in a QIcon, so calls share no state.
 */
#include "study/StudyIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace {

constexpr int kSize = 24;

QPixmap Blank() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

namespace StudyIcons {

QIcon Star(bool filled) {
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Even points lie on the outer circle and odd ones on the inner, 36 degrees apart. Since y
        // grows downwards, -pi/2 points up: point 0 is (12, 2) and point 5 is (12, 17).
        const double radius = i % 2 == 0 ? 10.5 : 4.5;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << QPointF(12 + radius * std::cos(angle), 12.5 + radius * std::sin(angle));
    }
    painter.setPen(QPen(QColor(150, 110, 0), 1.4));
    painter.setBrush(filled ? QColor(255, 196, 0) : QColor(Qt::transparent));
    painter.drawPolygon(star);
    return QIcon(pixmap);
}

QIcon Speaker() {
    QPixmap pixmap = Blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), 1.4));
    painter.setBrush(QColor(60, 60, 60));
    painter.drawPolygon(QPolygonF({{3, 9}, {8, 9}, {14, 4}, {14, 20}, {8, 15}, {3, 15}}));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so this runs from -50 to 50 degrees around
    // three o'clock.
    painter.drawArc(QRectF(11, 7, 8, 10), -50 * 16, 100 * 16);
    painter.drawArc(QRectF(10, 3, 13, 18), -50 * 16, 100 * 16);
    return QIcon(pixmap);
}

}  // namespace StudyIcons
