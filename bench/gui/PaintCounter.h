#pragma once

#include <QObject>

class QWidget;

// Counts the paint events a widget receives. Qt paints a whole window in one pass, so once
// the event loop call that delivered a counted event has returned, the widget is painted.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget& widget);

    int Count() const { return m_count; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int m_count = 0;
};
