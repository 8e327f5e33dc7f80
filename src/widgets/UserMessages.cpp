#include "widgets/UserMessages.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "text/VisibleText.h"

namespace {
// Paint or timer events keep coming while a box is open; an error repeating in
// them must not stack up boxes without end.
bool g_showingError = false;
}  // namespace

void ShowErrorBox(const QString& text) {
    if (g_showingError) return;
    g_showingError = true;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("VELTA"), text, QMessageBox::Ok);
    // In front of the always-on-top windows too: the splash, or both windows under
    // "Above all", would otherwise hide the box that blocks them.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    g_showingError = false;
}

// An error's text may carry what a file held: no control character reaches the box.
void ShowErrorBox(const std::exception& error) {
    ShowErrorBox(VisibleText(QString::fromUtf8(error.what())));
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorBox(error);
    }
}

void ShowPlainMessage(const QString& text, QWidget* parent) {
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    parent);
    box.exec();
}

void ShowLastErrorBox(const QString& reason) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("GetLastError"), reason, QMessageBox::Ok);
    box.exec();
}
