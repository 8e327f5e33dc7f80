/*
 * Binds the bus's actions to the program's windows. Captures from the bus and from the hotkey
 * share one path: run the Settings window's capture, wait for the resolution, notify if the window
 * stays behind, then offer an empty token. The property readers fetch the windows' state at the
 * moment they are asked.
 */
#include "bus/MainWindowBus.h"

#include <QGuiApplication>
#include <QLineEdit>

#include "bus/CaptureNotification.h"
#include "hotkey/HotkeyOwner.h"
#include "hotkey/SettingsWindow.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TranslationPane.h"
#include "platform/DesktopDiagnosis.h"
#include "platform/EventWait.h"
#include "platform/WindowSystem.h"
#include "study/StudyController.h"
#include "text/Blanks.h"
#include "text/RtfPlainText.h"
#include "text/RtfReader.h"
#include "widgets/WindowActivation.h"

namespace {

// The resolution timer's run is what a caller waits for; never longer than this.
constexpr unsigned kResolutionWaitMs = 5000;

// A timeout is not reported: callers go on with whatever the window holds by then.
void WaitForResolution(MainWindow& main) {
    WaitHandlingEvents(kResolutionWaitMs, UserInput::Handled,
                       [&main] { return !main.ResolutionPending(); });
}

// On Wayland a window comes forward only with a token; without one the user may see nothing.
bool WindowStaysBehind(const MainWindow& main) {
    return CurrentWindowSystem() == WindowSystem::Wayland && !ActivatedWithToken() &&
           !main.isActiveWindow();
}

constexpr int kNotificationLines = 4;

// Blank lines are skipped and do not count: of six lines whose second is blank, the other five
// yield their first four.
QString FirstLines(const QByteArray& rtf) {
    QStringList lines;
    for (const QString& line : RtfPlainText(RtfReader::Read(rtf)).split(u'\n')) {
        if (line.trimmed().isEmpty()) continue;
        lines.append(line);
        if (lines.size() == kNotificationLines) break;
    }
    return lines.join(u'\n');
}

}  // namespace

// The lambdas keep references to main, settings and hotkeys, so these must outlive both the
// returned actions and the capture handed to settings.
BusActions MainWindowBusActions(MainWindow& main, SettingsWindow& settings,
                                const HotkeyOwner& hotkeys) {
    BusActions actions;
    actions.lookup = [&main](const QString& text) {
        main.ShowCapturedText(MapIntoBox(TrimBlanks(text)));
        WaitForResolution(main);
    };
    // Shared because captureAndDeliver is copied into two std::functions, and a QObject cannot be
    // copied. Both copies thus use the same notification and its id, so a hotkey capture can
    // replace what a bus capture showed.
    auto notification = std::make_shared<CaptureNotification>([&main] { main.BringToFront(); });
    // The window uses the token offered before (the caller's, or the portal's press's).
    auto captureAndDeliver = [&main, &settings, notification] {
        // The reason is kept until the end: it picks the notification's text and is also the bus
        // caller's answer.
        QString why = settings.CaptureSelection();
        WaitForResolution(main);
        if (WindowStaysBehind(main)) {
            if (why.isEmpty()) {
                notification->Show(main.Words().CurrentHeadword(), FirstLines(main.PaneDocument()));
            } else {
                notification->Show(QStringLiteral("VELTA"), why);
            }
        }
        // Comes last, after the window has had its chance to use the token, so that the next
        // capture does not start with this one's.
        OfferActivationToken(QString());
        return why;
    };
    settings.SetHotkeyCapture([captureAndDeliver] { captureAndDeliver(); });
    actions.translateSelection = [captureAndDeliver](const QVariantMap& platform) {
        // Without the key this offers an empty token, as happens for plain TranslateSelection,
        // which passes an empty map.
        OfferActivationToken(platform.value(QStringLiteral("activation-token")).toString());
        return captureAndDeliver();
    };
    actions.show = [&main] { main.BringToFront(); };
    actions.toggleFavourite = [&main] { main.Study().ToggleFavourite(); };
    actions.speak = [&main] { main.Study().SpeakOrStop(); };
    actions.text = [&main] { return main.InputText(); };
    actions.headword = [&main] { return main.Words().CurrentHeadword(); };
    actions.translation = [&main] { return RtfOneLine(main.PaneDocument()); };
    actions.understood = [&main] { return main.Understood(); };
    actions.hotkeyRoute = [&hotkeys] {
        return HotkeyRouteAsMap(hotkeys.Route(), QGuiApplication::platformName());
    };
    return actions;
}
