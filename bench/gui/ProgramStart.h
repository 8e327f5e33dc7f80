#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Starts the real program, as a user does, from a scratch program folder that holds a copy of
// the executable, its pictures and a dictionary, with the pane placed beside the main window
// so that it can be seen.
class ProgramStart {
  public:
    struct Result {
        double splashMs;       // from exec to the splash on screen
        double startMs;        // from exec to the first translation on screen, pause included
        double mainWindowMs;   // from exec to the main window on screen, pause included
        double residentMb;     // VmRSS once started
        double privateHeapMb;  // Private_Dirty of the heap and anonymous mappings once started
    };

    // `program` is the executable of a build folder that also holds img/ and help.htm.
    // `settings` is added to velta.ini (a direction, say); `mainTitle` is the caption the
    // main window then bears.
    ProgramStart(const QString& program, const QString& dictionary,
                 const QByteArray& settings = QByteArray(),
                 QString mainTitle = QStringLiteral("VELTA (Directia: Romana-Engleza)"));

    // One start: waits for the pane to show text, reads the process's resident memory, then
    // ends it. Throws std::runtime_error when the program does not get there.
    Result Run();

  private:
    QTemporaryDir m_folder;
    QString m_mainTitle;
};
