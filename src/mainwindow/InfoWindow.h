#pragma once

#include <QWidget>

// The Info window: a borderless picture-and-text window, topmost, centred on the
// screen. A click anywhere on it, or Escape, Enter or Space, closes it, and closing frees it.
class InfoWindow : public QWidget {
    Q_OBJECT

  public:
    // Opens one more Info window; every call makes a new one.
    static void ShowInfo();

    explicit InfoWindow(QWidget* parent = nullptr);

    static constexpr int kClientWidth = 496;
    static constexpr int kClientHeight = 216;
    static constexpr int kFrame = 2;
    static constexpr int kPictureWidth = 292;
    static constexpr int kTextWidth = 205;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CloseOnClick();
};
