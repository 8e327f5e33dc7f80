#include "platform/DesktopDiagnosis.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QEventLoop>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMap>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

#include "platform/BindCommand.h"
#include "platform/DisplayProbes.h"
#include "platform/HotkeyGrabber.h"
#include "platform/WindowSystem.h"
#include "platform/portal/GlobalShortcutsPortal.h"
#include "platform/wayland/WaylandRegistry.h"
#include "text/VisibleText.h"

namespace {

constexpr int kBusTimeoutMs = 3000;
// A portal started on demand, and a dialog some desktops show for a session.
constexpr int kPortalTryMs = 15000;

QString Environment(const char* name) { return qEnvironmentVariable(name); }

// Qt's choice when nothing forces it: the session type's platform first, if it answers.
QString PlatformAsQtWouldChoose(const DesktopFacts& facts) {
    QString forced = Environment("QT_QPA_PLATFORM").section(u';', 0, 0);
    if (!forced.isEmpty()) return forced;
    const bool wayland = !facts.waylandDisplay.isEmpty() && facts.waylandPlugin;
    if (facts.sessionType == QLatin1String("wayland") && wayland) return QStringLiteral("wayland");
    if (!facts.x11Display.isEmpty()) return QStringLiteral("xcb");
    if (wayland) return QStringLiteral("wayland");
    return {};
}

// Reads one property with a blocking call, so a silent service holds the caller up for at most
// kBusTimeoutMs. A failure gives an invalid QVariant, which the callers' toBool() and toUInt()
// turn into false and 0.
QVariant BusProperty(const QDBusConnection& bus, const QString& service, const QString& path,
                     const QString& interface, const QString& name, QString* error = nullptr) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << name;
    // Properties.Get wraps its value in a D-Bus variant, hence the QDBusVariant here and the
    // variant() that unwraps it below.
    const QDBusReply<QDBusVariant> reply = bus.call(get, QDBus::Block, kBusTimeoutMs);
    if (!reply.isValid()) {
        if (error) *error = reply.error().message();
        return {};
    }
    return reply.value().variant();
}

// The notification host and a clipboard manager: names on the bus, asked without starting them.
void ProbeNames(const QDBusConnection& bus, DesktopFacts& facts) {
    const QDBusConnectionInterface* names = bus.interface();
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    // A watcher on the bus is not enough: it can run with no host to show the icons, so its own
    // property is asked as well.
    if (names && names->isServiceRegistered(watcher)) {
        facts.statusNotifierHost =
            BusProperty(bus, watcher, QStringLiteral("/StatusNotifierWatcher"), watcher,
                        QStringLiteral("IsStatusNotifierHostRegistered"))
                .toBool();
    }
    facts.busClipboardManager =
        names && names->isServiceRegistered(QStringLiteral("org.kde.klipper"));
}

void ProbeBus(DesktopFacts& facts) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    facts.sessionBus = bus.isConnected();
    // Without a bus the facts that come from it keep their defaults: no host, no Klipper, portal
    // version 0.
    if (!facts.sessionBus) return;
    ProbeNames(bus, facts);
    // The names above are wanted in either case; only the portal query is spared when the route is
    // known.
    if (facts.route) return;
    // The portal starts on demand: asking for its version starts it.
    QString problem;
    facts.portalVersion = BusProperty(bus, QStringLiteral("org.freedesktop.portal.Desktop"),
                                      QStringLiteral("/org/freedesktop/portal/desktop"),
                                      QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
                                      QStringLiteral("version"), &problem)
                              .toUInt();
    // 0 stands for a failed call as well as for a reply that is no number; `problem` has text only
    // if the call failed.
    if (facts.portalVersion == 0) {
        facts.portalProblem = QStringLiteral("no GlobalShortcuts portal: ") + problem;
    }
}

QString SessionLine(const DesktopFacts& facts) {
    QString line = facts.sessionType.isEmpty() ? QStringLiteral("unknown (XDG_SESSION_TYPE unset)")
                                               : facts.sessionType;
    if (!facts.desktop.isEmpty()) line += QStringLiteral(" (desktop %1)").arg(facts.desktop);
    return line;
}

QString DisplayLine(const DesktopFacts& facts) {
    QStringList servers;
    if (!facts.waylandDisplay.isEmpty()) {
        servers << QStringLiteral("Wayland compositor on %1").arg(facts.waylandDisplay);
    }
    if (!facts.x11Display.isEmpty()) {
        servers << QStringLiteral("%1 on %2")
                       .arg(
                           facts.xwayland ? QStringLiteral("XWayland") : QStringLiteral("X server"),
                           facts.x11Display);
    }
    if (facts.x11Silent) {
        servers << QStringLiteral("X server on %1 took the connection and did not answer in %2 s")
                       .arg(Environment("DISPLAY"))
                       .arg(kX11AnswerLimit.count());
    }
    if (servers.isEmpty()) return QStringLiteral("none answers");
    QString line = servers.join(QStringLiteral(", "));
    if (!facts.platform.isEmpty()) {
        line += QStringLiteral("; VELTA's windows use Qt's %1 platform").arg(facts.platform);
    }
    return line;
}

WindowSystem SystemOf(const DesktopFacts& facts) { return WindowSystemOf(facts.platform); }

// A finding: its keyword, and what it means for the user.
struct Finding {
    QString keyword;
    QString detail;

    QString Line() const {
        return detail.isEmpty() ? keyword : QStringLiteral("%1 (%2)").arg(keyword, detail);
    }
};

Finding Hotkey(const DesktopFacts& facts) {
    if (SystemOf(facts) == WindowSystem::X11) {
        if (!facts.xwayland) return {QStringLiteral("X11 grab"), {}};
        return {QStringLiteral("X11 grab"),
                QStringLiteral("through XWayland it sees keys only while an XWayland window has "
                               "the focus; %1")
                    .arg(facts.waylandPlugin
                             ? QStringLiteral("start VELTA without QT_QPA_PLATFORM=xcb to run "
                                              "it natively")
                             : QStringLiteral("install Debian's qt6-wayland to run it natively"))};
    }
    if (SystemOf(facts) != WindowSystem::Wayland)
        return {QStringLiteral("none"), QStringLiteral("no display")};
    QString why = facts.portalProblem.isEmpty() ? QStringLiteral("no GlobalShortcuts portal")
                                                : facts.portalProblem;
    const QString source =
        facts.routeSource.isEmpty() ? QString() : QStringLiteral("; ") + facts.routeSource;
    if (facts.route) {
        if (facts.route->kind == HotkeyRoute::Kind::Portal) {
            return {
                QStringLiteral("portal"),
                (facts.route->trigger.isEmpty()
                     ? QStringLiteral("GlobalShortcuts, no trigger yet")
                     : QStringLiteral("GlobalShortcuts, trigger %1").arg(facts.route->trigger)) +
                    source};
        }
        why = facts.route->problem + source;
    } else if (facts.portalVersion > 0) {
        return {QStringLiteral("portal"),
                QStringLiteral("GlobalShortcuts version %1").arg(facts.portalVersion)};
    }
    return {QStringLiteral("desktop binding"),
            QStringLiteral("%1; bind \"%2\" to a key in the desktop's keyboard settings")
                .arg(why, BindCommand())};
}

Finding Selection(const DesktopFacts& facts) {
    if (SystemOf(facts) == WindowSystem::X11) {
        return {QStringLiteral("PRIMARY"),
                QStringLiteral("read from the X server, the clipboard untouched")};
    }
    if (SystemOf(facts) != WindowSystem::Wayland)
        return {QStringLiteral("none"), QStringLiteral("no display")};
    if (!facts.wlPasteInstalled) {
        return {QStringLiteral("none"),
                QStringLiteral("wl-paste is missing: install Debian's wl-clipboard")};
    }
    if (facts.dataControl) {
        return {QStringLiteral("data-control"),
                QStringLiteral("wl-paste reads the primary selection whoever has the focus")};
    }
    return {QStringLiteral("wl-paste"),
            QStringLiteral("the compositor offers no data-control protocol: wl-paste reads the "
                           "selection only where the compositor lets it")};
}

Finding NotificationArea(const DesktopFacts& facts) {
    if (facts.statusNotifierHost) {
        return {QStringLiteral("present"), QStringLiteral("StatusNotifierItem host")};
    }
    if (SystemOf(facts) == WindowSystem::X11 && facts.xembedTray) {
        return {QStringLiteral("present"), QStringLiteral("X11 system tray")};
    }
    return {QStringLiteral("absent"), QStringLiteral("VELTA minimizes to the task bar")};
}

Finding ClipboardManager(const DesktopFacts& facts) {
    if (SystemOf(facts) == WindowSystem::X11 && facts.x11ClipboardManager) {
        return {QStringLiteral("present"), QStringLiteral("CLIPBOARD_MANAGER")};
    }
    if (facts.busClipboardManager) return {QStringLiteral("present"), QStringLiteral("Klipper")};
    if (SystemOf(facts) == WindowSystem::Wayland) {
        return {QStringLiteral("none found"),
                QStringLiteral("Wayland has no common way to tell; Klipper would show")};
    }
    return {QStringLiteral("absent"), {}};
}

QMap<HotkeyRoute::Kind, QString> RouteKindNames() {
    return {{HotkeyRoute::Kind::Grab, QStringLiteral("grab")},
            {HotkeyRoute::Kind::Portal, QStringLiteral("portal")},
            {HotkeyRoute::Kind::DesktopBinding, QStringLiteral("desktop-binding")}};
}

struct RouteAnswer {
    std::optional<HotkeyRoute> route;
    QString platform;
    QString source;
};

// The route the running program uses, and the platform its windows use.
RouteAnswer RunningProgramRoute() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QStringLiteral("org.velta.Velta");
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(service)) return {};
    const QVariantMap map = qdbus_cast<QVariantMap>(BusProperty(
        bus, service, QStringLiteral("/org/velta/Velta"), service, QStringLiteral("HotkeyRoute")));
    return {HotkeyRouteFromMap(map), map.value(QStringLiteral("platform")).toString(),
            QStringLiteral("as the running VELTA uses it")};
}

// Without a running program: a session of the portal's, binding nothing, says whether the
// desktop would serve the shortcut.
RouteAnswer TriedPortalRoute() {
    GlobalShortcutsPortal portal;
    QEventLoop loop;
    std::optional<HotkeyRoute> route;
    QObject::connect(&portal, &GlobalShortcutsPortal::Bound, &loop, [&] {
        route = HotkeyRoute{HotkeyRoute::Kind::Portal, portal.Trigger(), {}, portal.CanConfigure()};
        loop.quit();
    });
    QObject::connect(&portal, &GlobalShortcutsPortal::Failed, &loop, [&](const QString& message) {
        route = HotkeyRoute{HotkeyRoute::Kind::DesktopBinding, {}, message, false};
        loop.quit();
    });
    QTimer::singleShot(kPortalTryMs, &loop, &QEventLoop::quit);
    portal.Probe();
    loop.exec();
    if (!route) {
        route = HotkeyRoute{HotkeyRoute::Kind::DesktopBinding,
                            {},
                            QStringLiteral("the desktop's portal did not answer"),
                            false};
    }
    return {route, {}, QStringLiteral("tried with a session of its own, VELTA is not running")};
}

}  // namespace

DesktopFacts ProbeDesktop(const QString& platform, std::optional<HotkeyRoute> route) {
    DesktopFacts facts;
    facts.route = std::move(route);
    facts.sessionType = Environment("XDG_SESSION_TYPE");
    facts.desktop = Environment("XDG_CURRENT_DESKTOP");
    if (const auto interfaces = WaylandGlobalInterfaces()) {
        facts.waylandDisplay = Environment("WAYLAND_DISPLAY");
        facts.dataControl = HasDataControl(*interfaces);
    }
    facts.wlPasteInstalled = !QStandardPaths::findExecutable(QStringLiteral("wl-paste")).isEmpty();
    facts.waylandPlugin = QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                            QStringLiteral("/platforms/libqwayland-generic.so"));
    const X11Probe x11 = ProbeX11Display();
    facts.x11Silent = x11.silent;
    if (x11.reachable) {
        facts.x11Display = Environment("DISPLAY");
        // An X server beside a Wayland compositor is the compositor's.
        facts.xwayland = x11.xwayland || !facts.waylandDisplay.isEmpty();
        facts.xembedTray = x11.xembedTray;
        facts.x11ClipboardManager = x11.clipboardManager;
    }
    ProbeBus(facts);
    facts.platform = platform.isEmpty() ? PlatformAsQtWouldChoose(facts) : platform;
    return facts;
}

QStringList DiagnosisLines(const DesktopFacts& facts) {
    return {
        QStringLiteral("session type: ") + SessionLine(facts),
        QStringLiteral("display server: ") + DisplayLine(facts),
        QStringLiteral("hotkey: ") + Hotkey(facts).Line(),
        QStringLiteral("selection: ") + Selection(facts).Line(),
        QStringLiteral("notification area: ") + NotificationArea(facts).Line(),
        QStringLiteral("clipboard manager: ") + ClipboardManager(facts).Line(),
    };
}

QVariantMap HotkeyRouteAsMap(const HotkeyRoute& route, const QString& platform) {
    return {{QStringLiteral("kind"), RouteKindNames().value(route.kind)},
            {QStringLiteral("trigger"), route.trigger},
            {QStringLiteral("problem"), route.problem},
            {QStringLiteral("desktop-dialog"), route.desktopDialog},
            {QStringLiteral("platform"), platform}};
}

std::optional<HotkeyRoute> HotkeyRouteFromMap(const QVariantMap& map) {
    const QString kind = map.value(QStringLiteral("kind")).toString();
    if (!RouteKindNames().values().contains(kind)) return std::nullopt;
    return HotkeyRoute{RouteKindNames().key(kind), map.value(QStringLiteral("trigger")).toString(),
                       map.value(QStringLiteral("problem")).toString(),
                       map.value(QStringLiteral("desktop-dialog")).toBool()};
}

int PrintDesktopDiagnosis() {
    RouteAnswer answer = RunningProgramRoute();
    if (!answer.route && SystemOf(ProbeDesktop({})) == WindowSystem::Wayland) {
        answer = TriedPortalRoute();
    }
    DesktopFacts facts = ProbeDesktop(answer.platform, answer.route);
    facts.routeSource = answer.source;
    const QStringList lines = DiagnosisLines(facts);
    for (const QString& line : lines) std::fputs(qPrintable(VisibleText(line) + u'\n'), stdout);
    std::fflush(stdout);
    return 0;
}
