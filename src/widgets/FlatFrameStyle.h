#pragma once

#include <QColor>
#include <QProxyStyle>

// Check boxes and edit boxes with a flat one-pixel border in one colour that lights up while
// the mouse is over them.
class FlatFrameStyle final : public QProxyStyle {
  public:
    explicit FlatFrameStyle(QColor border);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

  private:
    QColor m_border;
};
