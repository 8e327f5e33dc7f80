#pragma once

#include <QApplication>

// The application object: an error that escapes an event handler goes to the error box and the
// program goes on.
class VeltaApplication : public QApplication {
  public:
    VeltaApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
