#include "bus/MainWindowBus.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>

#include "hotkey/SettingsWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TranslationPane.h"
#include "text/Blanks.h"
#include "text/RtfPlainText.h"

namespace {

// The resolution timer's run is what a caller waits for; never longer than this.
constexpr int kResolutionWaitMs = 5000;

void WaitForResolution(MainWindow& main) {
    QElapsedTimer waited;
    waited.start();
    while (main.ResolutionPending() && waited.elapsed() < kResolutionWaitMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

}  // namespace

BusActions MainWindowBusActions(MainWindow& main, SettingsWindow& settings) {
    BusActions actions;
    actions.lookup = [&main](const QString& text) {
        main.ShowCapturedText(MapIntoBox(TrimBlanks(text)));
        WaitForResolution(main);
    };
    actions.translateSelection = [&main, &settings] {
        QString why = settings.CaptureSelection();
        WaitForResolution(main);
        return why;
    };
    actions.show = [&main] { main.BringToFront(); };
    actions.text = [&main] { return main.InputText(); };
    actions.headword = [&main] { return main.Words().CurrentHeadword(); };
    actions.translation = [&main] { return RtfOneLine(main.PaneDocument()); };
    actions.understood = [&main] { return main.Understood(); };
    return actions;
}
