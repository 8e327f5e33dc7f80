#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <functional>

#include "ProgramFolder.h"
#include "XTools.h"

// One run of the real program in its folder, watched from outside through its windows: the
// main window, and every message box it shows (each box a window of its own, seen once).
class ProgramInstance {
  public:
    // HOME is the folder's "home"; XDG_CONFIG_HOME is `configHome`, unset when empty.
    explicit ProgramInstance(const ProgramFolder& folder, const QString& configHome = {});
    ~ProgramInstance();
    ProgramInstance(const ProgramInstance&) = delete;
    ProgramInstance& operator=(const ProgramInstance&) = delete;

    qint64 Pid() const { return m_process.processId(); }
    bool IsRunning() const { return m_process.state() == QProcess::Running; }

    // Looks at the program's windows until `done` holds, the program ends or time runs out.
    bool WatchUntil(const std::function<bool()>& done, int timeoutMs);
    void Watch(int ms) {
        WatchUntil([] { return false; }, ms);
    }
    // The main window (captioned with the direction) once it is on screen; empty before.
    const QString& MainWindow() const { return m_mainWindow; }
    bool WaitForMainWindow(int timeoutMs = 60000);
    const QList<xtools::Window>& Boxes() const { return m_boxes; }
    bool WaitForBoxes(qsizetype count, int timeoutMs = 60000);
    // Presses the box's OK; true once it is gone.
    bool Dismiss(const xtools::Window& box);

    // The input box's text as the user gets it out: selected with Shift+Home and copied with
    // Ctrl+C; empty when nothing came within the time. Without `clipboardBefore` (what the
    // clipboard holds now) the clipboard is first set to a marker, which must not race with a
    // paste the program has yet to make.
    QString BoxText(const QByteArray& clipboardBefore = {}, int timeoutMs = 30000);
    // Types into the main window's focused input box.
    void TypeIntoBox(const QString& text);

    // Asks the program to end as the user does (the menu's Exit key, F10).
    void RequestExit();
    void Kill();
    // Ended by itself with 0 and no sanitizer report.
    bool EndedCleanly() const;
    QString Errors() const;

  private:
    void Look();

    QString m_errorFile;
    QProcess m_process;
    QString m_mainWindow;
    QList<xtools::Window> m_boxes;
};
