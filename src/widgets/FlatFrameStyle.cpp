/*
 * Paints check boxes and line edits itself and passes every other primitive to the base style.
 * Border and fill both derive from one stored colour, lightened under the mouse; without the mouse
 * the fill is the palette's base colour.
 */
#include "widgets/FlatFrameStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

FlatFrameStyle::FlatFrameStyle(QColor border) : m_border(border) {}

void FlatFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    const bool hot = option->state & State_MouseOver;
    const QColor fill = hot ? m_border.lighter(185) : option->palette.base().color();
    const QColor border = hot ? m_border.lighter(125) : m_border;
    switch (element) {
        case PE_IndicatorCheckBox: {
            painter->save();
            // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
            // height, so 13 pixels need a box of 12.
            const QRect box = option->rect.adjusted(0, 0, -1, -1);
            painter->setPen(border);
            painter->setBrush(fill);
            painter->drawRect(box);
            if (option->state & State_On) {
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setPen(QPen(option->palette.text().color(), 1.6));
                QPainterPath tick;
                // Fractions of the box, so the tick scales with the indicator.
                tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
                tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.74);
                tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.28);
                painter->drawPath(tick);
            }
            painter->restore();
            return;
        }
        case PE_PanelLineEdit:
            painter->fillRect(option->rect, fill);
            // The panel also needs its border, which the frame case draws over the fill.
            [[fallthrough]];
        case PE_FrameLineEdit:
            painter->save();
            painter->setPen(border);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}
