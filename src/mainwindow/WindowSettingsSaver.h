#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "dictionary/Languages.h"

class TranslationPane;
class WordGrid;

// Writes the settings of the main window and the pane: both windows' size and place, the
// direction and spelling, the grid's layout. Every way out of the program saves through Save;
// besides, a change (a window moved or resized, or Changed called) is saved once about a
// second has passed without another, so that a crash, a SIGKILL or a display that goes away
// loses at most that second.
class WindowSettingsSaver : public QObject {
    Q_OBJECT

  public:
    struct Sources {
        QWidget& mainWindow;
        const WordGrid& grid;
        TranslationPane& pane;
        std::function<Languages()> languages;
    };

    // The grid's layout goes to a file of its own choosing (the working folder's).
    WindowSettingsSaver(QString settingsPath, QString gridSettingsPath, Sources sources,
                        QObject* parent = nullptr);

    // A setting changed: saved after the quiet time.
    void Changed();
    // Writes everything now. A file that cannot be written is reported when asked, as on the
    // way out; the saves after a change only try again at the next.
    void Save(bool reportFailure);

    static constexpr int kQuietTimeMs = 1000;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString m_settingsPath;
    QString m_gridSettingsPath;
    Sources m_sources;
    QTimer m_quietTime;
};
