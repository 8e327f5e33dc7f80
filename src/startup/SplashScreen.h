#pragma once

#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <functional>

class TickSource;

// The splash screen. Run is the whole splash sequence: cut the window to its rounded shape, show
// it in front and above other windows, pause 3000 ms handling events, leave the always-on-top
// band, call `createMainWindow`, then close; it frees itself once the event loop runs, and stays
// on screen until then. Close requests during the sequence are refused. `whilePausing` runs once
// the splash is on screen, in the pause's idle time (when the pause lasts that long). Create it
// with new and do not delete it.
class SplashScreen : public QWidget {
    Q_OBJECT

  public:
    explicit SplashScreen(TickSource* ticks = nullptr, std::function<void()> whilePausing = {});

    // Once.
    void Run(const std::function<void()>& createMainWindow);

    static constexpr int kClientWidth = 450;
    static constexpr int kClientHeight = 361;
    static constexpr unsigned kPauseMs = 3000;

    // The visible shape: a rounded rectangle from (0, 0) to (450, 356) with corners that are
    // ellipses 70 pixels wide and 81 high, edges excluded as region rectangles make them.
    static QRegion Shape();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void LeaveTopBand();

    TickSource& m_ticks;
    std::function<void()> m_whilePausing;
    QPixmap m_picture;
    bool m_sequenceRunning = false;
};
