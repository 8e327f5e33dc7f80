/*
 * Works out outer window rectangles with plain QRect arithmetic: the pane's candidate spots are
 * tried whole, one after the other, and clamping is the fallback when none fits.
 */
#include "mainwindow/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace WindowPlacement {

QRect PaneBeside(const QRect& mainFrame, const QMargins& paneFrame, const QRect& screen) {
    const QSize size(kPaneWidth + paneFrame.left() + paneFrame.right(), mainFrame.height());
    // QRect::right() is the last column inside the frame, so the pane starts one further: a main
    // frame at x 100, 800 wide, ends at 899 and the pane begins at 900.
    const QRect right(QPoint(mainFrame.right() + 1, mainFrame.top()), size);
    if (screen.contains(right)) return right;
    const QRect left(QPoint(mainFrame.left() - size.width(), mainFrame.top()), size);
    if (screen.contains(left)) return left;
    const QRect below(QPoint(mainFrame.left(), mainFrame.bottom() + 1), size);
    if (screen.contains(below)) return below;
    return OntoScreen(right, screen);
}

QRect OntoScreen(const QRect& frame, const QRect& screen) {
    const QSize size = frame.size().boundedTo(screen.size());
    // The size is bounded first because std::clamp needs its low end not above its high end. On
    // columns 0 to 1919, a frame 400 wide gets an x of at most 1520.
    const int x = std::clamp(frame.left(), screen.left(), screen.right() + 1 - size.width());
    const int y = std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

QRect ScreenFor(const QRect& frame) {
    const QScreen* best = QGuiApplication::primaryScreen();
    qint64 bestArea = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(frame);
        const qint64 area = qint64{common.width()} * common.height();
        // Strictly greater, so a frame that touches no screen (area 0) leaves the primary screen
        // chosen.
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best ? best->availableGeometry() : frame;
}

}  // namespace WindowPlacement
