#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The X tools a user's desktop would use on the program from outside (xdotool, xprop, xclip),
// run to their end. The test process never owns a selection, so it may block on them.
namespace xtools {

QByteArray Run(const QString& program, const QStringList& args, int timeoutMs = 30000);

// A top-level window on screen, as the window manager sees it.
struct Window {
    QString id;
    QString title;
    bool dialog = false;  // a message box
    bool above = false;   // kept above the others (the program's error box asks for it)
};

// The mapped windows of a process whose title matches `titlePattern` (a regular expression).
QList<Window> WindowsOf(qint64 pid, const QString& titlePattern = QStringLiteral(".*"));

// Gives the window the keyboard focus the way a click on it would; false if it did not get it.
bool Activate(const QString& window);
QString ActiveWindow();

// Keys as xdotool names them ("ctrl+v", "Return"), pressed into whatever has the focus.
void Keys(const QStringList& keys);
void Type(const QString& text);

QByteArray Clipboard(const QString& target = QStringLiteral("UTF8_STRING"));
QStringList ClipboardTargets();
// xclip stays behind as the owner until another program takes the clipboard.
void SetClipboard(const QByteArray& bytes, const QString& target = QStringLiteral("UTF8_STRING"));

}  // namespace xtools
