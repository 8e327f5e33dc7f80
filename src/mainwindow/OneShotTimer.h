#pragma once

#include <QTimer>

// A one-shot timer of 1 ms that is armed rather than started: arming a pending
// timer changes nothing, so requests made before it fires give one run.
class OneShotTimer : public QTimer {
  public:
    explicit OneShotTimer(QObject* parent = nullptr) : QTimer(parent) {
        setSingleShot(true);
        setInterval(1);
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
