#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The application object with the program's one error box: an error that
// escapes an event handler is shown (title "VELTA", error icon, its text) and
// the program goes on.
class VeltaApplication : public QApplication {
  public:
    VeltaApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The same box, for the places that catch an error themselves and go on
    // (a window whose creation failed half way).
    static void ShowError(const std::exception& error);
    static void ShowError(const QString& text);

    // Runs an event handler of ours: an error it throws ends it there and goes to
    // the error box. Qt's own frames between an event and the handler are not
    // built to be unwound, so our handlers stop errors before reaching them.
    static void RunHandler(const std::function<void()>& handler);

    // A plain message with an OK button, titled by the application's title.
    static void ShowMessage(const QString& text, QWidget* parent = nullptr);
};
