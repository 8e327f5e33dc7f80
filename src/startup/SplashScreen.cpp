#include "startup/SplashScreen.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/EventWait.h"
#include "platform/WindowStacking.h"
#include "resources/VeltaResources.h"

namespace {

constexpr int kShapeRight = 450;
constexpr int kShapeBottom = 356;
constexpr double kCornerWidth = 70;
constexpr double kCornerHeight = 81;

// Half the width of the rounded rectangle's inside at pixel row y, measured from the corner
// ellipse's centre column outwards (0 outside the corner rows).
double CornerReach(int y) {
    const double a = kCornerWidth / 2;
    const double b = kCornerHeight / 2;
    const double centre = y + 0.5;
    double dy = 0;
    if (centre < b) {
        dy = b - centre;
    } else if (centre > kShapeBottom - b) {
        dy = centre - (kShapeBottom - b);
    } else {
        return a;
    }
    const double ratio = dy / b;
    return ratio >= 1 ? 0 : a * std::sqrt(1 - ratio * ratio);
}

}  // namespace

QRegion SplashScreen::Shape() {
    QRegion shape;
    const double a = kCornerWidth / 2;
    for (int y = 0; y < kShapeBottom; ++y) {
        const double reach = CornerReach(y);
        const int left = static_cast<int>(std::lround(a - reach));
        const int right = static_cast<int>(std::lround(kShapeRight - a + reach));
        if (right > left) shape += QRect(left, y, right - left, 1);
    }
    return shape;
}

SplashScreen::SplashScreen(TickSource* ticks, std::function<void()> whilePausing)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_ticks(ticks != nullptr ? *ticks : SystemTicks()),
      m_whilePausing(std::move(whilePausing)) {
    InitVeltaResources();
    setAccessibleName(QStringLiteral("VELTA"));
    setAccessibleDescription(
        QStringLiteral("VELTA, the Romanian-English dictionary, is starting."));
    m_picture = QPixmap(QStringLiteral(":/pictures/splash.jpg"));
    setFixedSize(kClientWidth, kClientHeight);
}

void SplashScreen::Run(const std::function<void()>& createMainWindow) {
    m_sequenceRunning = true;
    setMask(Shape());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect box(QPoint(), size());
        box.moveCenter(screen->geometry().center());
        move(box.topLeft());
    }
    show();
    raise();
    update();

    WaitHandlingEvents(kPauseMs, UserInput::Handled, {}, m_ticks);
    // Out of the top band before the main window is made: that window, and any message box
    // its creation shows, must come up above the splash rather than hidden behind it.
    LeaveTopBand();
    if (createMainWindow) createMainWindow();

    // Freed on the first pass of the event loop; it stays on screen until then.
    m_sequenceRunning = false;
    deleteLater();
}

void SplashScreen::LeaveTopBand() {
    try {
        CreateWindowStacking()->SetAbove(*this, false);
    } catch (const std::exception&) {
        // No such band on this window system: nothing to leave.
    }
}

void SplashScreen::paintEvent(QPaintEvent*) {
    if (m_whilePausing && m_sequenceRunning) {
        // Once this first picture has reached the screen: the next pass of the pause.
        QTimer::singleShot(0, this, std::exchange(m_whilePausing, {}));
    }
    QPainter painter(this);
    // On a scaled screen the picture is enlarged: smoothly, not in blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_picture.isNull()) {
        painter.fillRect(rect(), QColor(20, 50, 92));
        return;
    }
    painter.drawPixmap(0, 0, m_picture);
}

void SplashScreen::closeEvent(QCloseEvent* event) {
    // The splash must outlive its own sequence: a close request (Alt+F4) during the pause
    // is refused.
    if (m_sequenceRunning) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
