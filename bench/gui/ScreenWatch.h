#pragma once

#include <sys/types.h>

#include <QRgb>
#include <QString>

struct _XDisplay;

// Looks at the X server the way a user does: which windows of a process are on screen and
// what their pixels show. A connection of its own, so nothing of the watched program's
// (or Qt's) event handling is involved.
class ScreenWatch {
  public:
    ScreenWatch();  // throws std::runtime_error without a display
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // The viewable window of process `pid` titled `title` (any title when it is null), or 0
    // when there is none yet.
    unsigned long FindViewable(pid_t pid, const QString& title);

    // True when the window shows text on a background: at least a quarter of its pixels in
    // `background`, and some dark ones.
    bool ShowsTextOn(unsigned long window, QRgb background);

  private:
    QString Title(unsigned long window);
    pid_t Pid(unsigned long window);

    _XDisplay* m_display;
    unsigned long m_pidAtom;
    unsigned long m_nameAtom;
    unsigned long m_utf8Atom;
};
