#pragma once

#include <QTimer>

// A one-shot timer that fires once the events already queued are handled, armed rather than
// started: arming a pending timer changes nothing, so the keys of one burst give one run.
class OneShotTimer : public QTimer {
  public:
    explicit OneShotTimer(QObject* parent = nullptr) : QTimer(parent) {
        setSingleShot(true);
        setInterval(0);
    }

    void Arm() {
        if (!isActive()) start();
    }
    // Starts the wait afresh (the letter buttons).
    void Restart() {
        stop();
        start();
    }
};
