#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

#include "bus/BusCommand.h"
#include "bus/MainWindowBus.h"
#include "hotkey/HotkeyOwner.h"
#include "hotkey/SettingsWindow.h"
#include "mainwindow/DictionaryPreload.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MenuPictures.h"
#include "mainwindow/StartWarmUp.h"
#include "platform/DesktopDiagnosis.h"
#include "platform/InstanceLock.h"
#include "platform/TerminationRequests.h"
#include "settings/SettingsPath.h"
#include "startup/CommandLine.h"
#include "startup/DisplayRequired.h"
#include "startup/SplashScreen.h"
#include "startup/VeltaApplication.h"
#include "text/VisibleText.h"
#include "widgets/UserMessages.h"

// Without arguments the program runs and ends with 0 on every path but one: without a
// display it says so on one line and ends with 1. `--translate-selection` and
// `--lookup WORD` ask the running program instead; `--diagnose` prints what the desktop
// offers and needs no display; `--help` and `--version` print and end with 0, and anything
// else prints the usage on standard error and ends with 2.
int main(int argc, char** argv) {
    const CommandLine command = CommandLine::Parse(argc, argv);
    switch (command.action) {
        case CommandLine::Action::Help:
            std::fputs(VeltaUsage(), stdout);
            return 0;
        case CommandLine::Action::Version:
            std::fputs(VeltaVersionLine().c_str(), stdout);
            return 0;
        case CommandLine::Action::Misuse:
            std::fprintf(stderr, "velta: %s\n%s", VisibleText(command.problem).c_str(),
                         VeltaUsage());
            return 2;
        case CommandLine::Action::Diagnose: {
            QCoreApplication core(argc, argv);
            return PrintDesktopDiagnosis();
        }
        case CommandLine::Action::TranslateSelection:
        case CommandLine::Action::Lookup:
            return RunBusCommand(argc, argv).value_or(2);
        case CommandLine::Action::Run:
            break;
    }
    EndOnASilentX11Server();
    auto displayRequired = std::make_unique<DisplayRequired>();
    VeltaApplication app(argc, argv);
    displayRequired.reset();
    // These two dialogs come before the title is set and bear the program file's name.
    const InstanceLock lock = HoldInstanceLock(QStringLiteral("MyVelta"));
    if (lock.state == InstanceLock::State::HeldElsewhere) {
        ShowPlainMessage(QStringLiteral("VELTA deja ruleaza / VELTA is launched already"));
        return 0;
    }
    if (lock.state == InstanceLock::State::Unavailable) {
        ShowPlainMessage(VisibleText(
            QStringLiteral("VELTA cannot make its single-instance lock: ") + lock.problem));
        return 0;
    }
    if (!QFileInfo(QStringLiteral("vorez.bts")).isFile()) {
        ShowPlainMessage(QStringLiteral("File VOREZ.BTS is missing!"));
        return 0;
    }
    QCoreApplication::setApplicationName(QStringLiteral("VELTA"));
    QGuiApplication::setWindowIcon(MenuPictures::ApplicationIcon());
    // Wayland desktops match windows, and the portal its shortcut, to the desktop entry by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velta.Velta"));
    // Only the main window's close ends the program: closing the pane while the
    // main window sits in the notification area must not.
    QApplication::setQuitOnLastWindowClosed(false);

    std::unique_ptr<MainWindow> mainWindow;
    // The dictionary is opened and its list read in the splash's pause, once it is on screen.
    DictionaryPreload preload(SettingsFilePath(), QDir::currentPath());
    // The splash makes the main window after its pause and frees itself once the event loop runs.
    auto* splash = new SplashScreen(nullptr, [&preload] {
        preload.Read();
        WarmUpForMainWindow();
    });
    splash->Run([&mainWindow, &preload] {
        try {
            mainWindow =
                std::make_unique<MainWindow>(SettingsFilePath(), QDir::currentPath(), preload);
            mainWindow->show();
        } catch (const std::exception& error) {
            ShowErrorBox(error);
        }
    });
    if (!mainWindow) return 0;
    // Destroyed in the reverse order: the hotkey owner, the Settings window, the main window.
    SettingsWindow settingsWindow(*mainWindow);
    mainWindow->SetSettingsWindow(&settingsWindow);
    HotkeyOwner hotkeyOwner;
    settingsWindow.SetHotkeyOwner(&hotkeyOwner);
    // Without a session bus the program runs as ever, only without its commands.
    BusService bus(MainWindowBusActions(*mainWindow, settingsWindow, hotkeyOwner));
    bus.Register();
    // The session's end is the user's Exit: the pane and the main window write their settings.
    OnTerminationRequest([&mainWindow] { mainWindow->close(); });
    QApplication::exec();
    return 0;
}
