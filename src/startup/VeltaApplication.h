#pragma once

#include <QApplication>

// The application object. Handlers are guarded where they are connected (RunGuarded): an error
// that escapes one anyway ends a Debug build, so the tests find the missing guard, and goes to
// the error box in a release build, which goes on.
class VeltaApplication : public QApplication {
  public:
    VeltaApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
