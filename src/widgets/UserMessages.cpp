/*
 * Shows modal message boxes with a single OK button; each call returns once its box is closed.
 */
#include "widgets/UserMessages.h"

#include <QMessageBox>

void ShowPlainMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("VELTA"), text, QMessageBox::Ok);
    box.exec();
}

void ShowLastErrorBox(const QString& reason) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("GetLastError"), reason, QMessageBox::Ok);
    box.exec();
}
