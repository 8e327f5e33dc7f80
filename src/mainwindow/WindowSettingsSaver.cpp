/*
 * Gathers bursts of changes into one write of the settings. Move and resize events of both
 * windows, and direct calls of Changed, restart a single-shot timer, whose end leads to Save. Save
 * reads the current values from the sources, which are held by reference and so must outlive any
 * save.
 */
#include "mainwindow/WindowSettingsSaver.h"

#include <QEvent>
#include <QWidget>
#include <exception>
#include <utility>

#include "mainwindow/MainWindowSettings.h"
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
            // Checks again after another quiet time, until the pane has its place or the main
            // window is no longer visible.
            m_quietTime.start();
            return;
        }
        Save(false);
    });
    m_sources.mainWindow.installEventFilter(this);
    m_sources.pane.installEventFilter(this);
}

// Starting a running timer begins its interval anew: changes at 0 and 600 ms give one save at 1600
// ms.
void WindowSettingsSaver::Changed() { m_quietTime.start(); }

bool WindowSettingsSaver::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) Changed();
    return QObject::eventFilter(watched, event);
}

void WindowSettingsSaver::Save(bool reportFailure) {
    // This save covers any change still waiting, so the pending one is dropped.
    m_quietTime.stop();
    const TranslationPane& pane = m_sources.pane;
    const QWidget& window = m_sources.mainWindow;
    IniFile ini(m_settingsPath);
    try {
        // A pane still waiting for its first place has none to keep.
        if (!pane.AwaitsPlace()) pane.WriteGeometryTo(ini);
        MainWindowSettings settings;
        settings.size = window.size();
        settings.position = window.pos();
        settings.gridHeight = m_sources.grid.height();
        settings.languages = m_sources.languages();
        settings.Write(ini);
    } catch (const std::exception&) {
        if (reportFailure) ShowPlainMessage(QStringLiteral("Unable to save changes in .ini file!"));
    }
    // Outside the try block, so the grid's layout is still written after a failed write of the
    // window settings.
    IniFile gridFile(m_gridSettingsPath);
    m_sources.grid.SaveLayout(gridFile);
}
