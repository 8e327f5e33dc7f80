/*
 * Builds the translation view's context menu and copies its text to the clipboard. Attach replaces
 * the view's standard menu with one made afresh at each request, so the enabled states match the
 * selection and content of that moment.
 */
#include "mainwindow/PaneCopyMenu.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace PaneCopyMenu {

void CopyWhole(const QTextEdit& text) {
    const QTextDocumentFragment whole(text.document());
    auto* data = new QMimeData;
    data->setText(whole.toPlainText());
    data->setHtml(whole.toHtml());
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

void Attach(QTextEdit& text) {
    text.setContextMenuPolicy(Qt::CustomContextMenu);
    // The view is also the connection's context object: the handler goes with it, and the captured
    // reference cannot outlive it.
    QObject::connect(&text, &QWidget::customContextMenuRequested, &text, [&text](QPoint at) {
        QMenu menu(&text);
        menu.setObjectName(QStringLiteral("paneMenu"));
        QAction* copy = menu.addAction(QStringLiteral("&Copy"), &text, &QTextEdit::copy);
        copy->setObjectName(QStringLiteral("paneCopyAction"));
        copy->setShortcut(QKeySequence::Copy);
        copy->setEnabled(text.textCursor().hasSelection());
        QAction* whole = menu.addAction(QStringLiteral("Copy the &whole translation"), &text,
                                        [&text] { CopyWhole(text); });
        whole->setObjectName(QStringLiteral("paneCopyWholeAction"));
        whole->setEnabled(!text.document()->isEmpty());
        QAction* all = menu.addAction(QStringLiteral("Select &all"), &text, &QTextEdit::selectAll);
        all->setObjectName(QStringLiteral("paneSelectAllAction"));
        all->setShortcut(QKeySequence::SelectAll);
        // The position arrives in viewport coordinates, and exec blocks until the menu closes,
        // which lets the menu live on the stack.
        menu.exec(text.viewport()->mapToGlobal(at));
    });
}

}  // namespace PaneCopyMenu
