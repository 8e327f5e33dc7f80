/*
 * Polls every 20 ms for an active modal message box, records it and closes it, so that code
 * blocked in a box's exec() can go on; this needs a running event loop, which exec() itself
 * provides.
 */
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

// Closes every message box that opens while it lives, and keeps what each said.
class MessageBoxCatcher : public QObject {
  public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
    };

    MessageBoxCatcher() {
        connect(&m_timer, &QTimer::timeout, this, &MessageBoxCatcher::Poll);
        m_timer.start(20);
    }
    QList<Box> boxes;
    QStringList Texts() const {
        QStringList texts;
        for (const Box& box : boxes) texts.append(box.text);
        return texts;
    }

  private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        // Copied before the box is closed, since its owner may destroy it right after.
        boxes.append({box->windowTitle(), box->text(), box->icon()});
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            // A box without an OK button would otherwise stay open and block the test.
            box->reject();
        }
    }
    QTimer m_timer;
};
