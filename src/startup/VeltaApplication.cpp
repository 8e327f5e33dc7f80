/*
 * Delivers events inside a try block, so that an exception thrown by a handler ends in a message
 * and the event counts as not handled.
 */
#include "startup/VeltaApplication.h"

#include "widgets/UserMessages.h"

VeltaApplication::VeltaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VeltaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowErrorBox(error);
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
    return false;
}
