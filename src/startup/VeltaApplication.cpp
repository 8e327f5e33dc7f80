/*
 * Puts a catch around event delivery, so that an exception leaving a handler is reported and does
 * not unwind into Qt's event loop.
 */
#include "startup/VeltaApplication.h"

#include <stdexcept>

#include "widgets/UserMessages.h"

VeltaApplication::VeltaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

namespace {

void ReportUnguarded(const std::exception& error) {
#ifdef NDEBUG
    ShowErrorBox(error);
#else
    qFatal("An error escaped an unguarded event handler: %s", error.what());
#endif
}

}  // namespace

bool VeltaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportUnguarded(error);
    } catch (...) {
        // Gives ReportUnguarded a what() text for things thrown that are not a std::exception.
        ReportUnguarded(std::runtime_error("Unknown error"));
    }
    return false;
}
