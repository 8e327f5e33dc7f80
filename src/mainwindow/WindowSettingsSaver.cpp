#include "mainwindow/WindowSettingsSaver.h"

#include <QEvent>
#include <QWidget>
#include <exception>
#include <utility>

#include "mainwindow/TranslationPane.h"
#include "mainwindow/WordGrid.h"
#include "settings/IniFile.h"
#include "widgets/UserMessages.h"

WindowSettingsSaver::WindowSettingsSaver(QString settingsPath, QString gridSettingsPath,
                                         Sources sources, QObject* parent)
    : QObject(parent),
      m_settingsPath(std::move(settingsPath)),
      m_gridSettingsPath(std::move(gridSettingsPath)),
      m_sources(std::move(sources)) {
    m_quietTime.setSingleShot(true);
    m_quietTime.setInterval(kQuietTimeMs);
    connect(&m_quietTime, &QTimer::timeout, this, [this] {
        // The pane gets its first place soon after the main window's first show: waiting
        // for it keeps the file's sections in their order.
        if (m_sources.pane.AwaitsPlace() && m_sources.mainWindow.isVisible()) {
            m_quietTime.start();
            return;
        }
        Save(false);
    });
    m_sources.mainWindow.installEventFilter(this);
    m_sources.pane.installEventFilter(this);
}

void WindowSettingsSaver::Changed() { m_quietTime.start(); }

bool WindowSettingsSaver::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) Changed();
    return QObject::eventFilter(watched, event);
}

void WindowSettingsSaver::Save(bool reportFailure) {
    m_quietTime.stop();
    const TranslationPane& pane = m_sources.pane;
    const QWidget& window = m_sources.mainWindow;
    const Languages languages = m_sources.languages();
    IniFile ini(m_settingsPath);
    try {
        // A pane still waiting for its first place has none to keep.
        if (!pane.AwaitsPlace()) pane.WriteGeometryTo(ini);
        ini.WriteInteger(QStringLiteral("Size"), QStringLiteral("Width"), window.width());
        ini.WriteInteger(QStringLiteral("Size"), QStringLiteral("Height"), window.height());
        ini.WriteInteger(QStringLiteral("Size"), QStringLiteral("gridHeight"),
                         m_sources.grid.height());
        ini.WriteInteger(QStringLiteral("Position"), QStringLiteral("X"), window.x());
        ini.WriteInteger(QStringLiteral("Position"), QStringLiteral("Y"), window.y());
        ini.WriteString(QStringLiteral("Lang"), QStringLiteral("limba"),
                        LanguageCode(languages.source));
        ini.WriteString(QStringLiteral("Lang"), QStringLiteral("tranlang"),
                        LanguageCode(languages.target));
        ini.WriteString(QStringLiteral("Lang"), QStringLiteral("dia"),
                        SpellingSuffix(languages.spelling));
    } catch (const std::exception&) {
        if (reportFailure) ShowPlainMessage(QStringLiteral("Unable to save changes in .ini file!"));
    }
    IniFile gridFile(m_gridSettingsPath);
    m_sources.grid.SaveLayout(gridFile);
}
