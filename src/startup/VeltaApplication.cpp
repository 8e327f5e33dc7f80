#include "startup/VeltaApplication.h"

#include <QMessageBox>

namespace {
// Paint or timer events keep coming while a box is open; an error repeating in
// them must not stack up boxes without end.
bool g_showing = false;
}  // namespace

VeltaApplication::VeltaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VeltaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowError(error);
    } catch (...) {
        ShowError(QStringLiteral("Unknown error"));
    }
    return false;
}

void VeltaApplication::ShowError(const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
}

void VeltaApplication::ShowError(const QString& text) {
    if (g_showing) return;
    g_showing = true;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("VELTA"), text, QMessageBox::Ok);
    // In front of the always-on-top windows too: the splash, or both windows under
    // "Above all", would otherwise hide the box that blocks them.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    g_showing = false;
}

void VeltaApplication::ShowMessage(const QString& text, QWidget* parent) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

void VeltaApplication::RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowError(error);
    }
}
