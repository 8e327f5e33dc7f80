/*
 * Runs one shortcut session on the desktop's portal as a chain of asynchronous D-Bus calls: read
 * the version, create a session, list its shortcuts and, when ours is not among them and this is
 * no probe, bind it. Request() sends a step and records it in m_step; OnResponse() takes its
 * answer and starts the next one. One request is watched at a time. Close() raises m_generation,
 * by which late replies to the chain's calls are known as stale, and a step that fails ends in
 * Fail(), which drops the session before it emits Failed.
 */
#include "platform/portal/GlobalShortcutsPortal.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>

#include "platform/portal/PortalShortcut.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
// Long enough for a portal started on demand; a dialog's answer comes later, as a signal.
constexpr int kCallTimeoutMs = 10000;

// Request.Response codes.
constexpr uint kSuccess = 0;
// Response codes other than these two are reported as a plain error.
constexpr uint kCancelled = 1;

}  // namespace

GlobalShortcutsPortal::GlobalShortcutsPortal(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {
    // QtDBus must know the shortcut types before a list of them is sent or read.
    RegisterPortalShortcutTypes();
}

GlobalShortcutsPortal::~GlobalShortcutsPortal() { Close(); }

void GlobalShortcutsPortal::Close() {
    // Both helpers return at once when there is nothing to end, so closing an idle portal is
    // harmless. No signal is emitted.
    StopWatchingRequest();
    CloseSession();
    m_step = Step::Idle;
    // Replies still under way hold the old number and are dropped: a version call sent at
    // generation 3 does nothing once this makes it 4.
    ++m_generation;
}

void GlobalShortcutsPortal::Bind(const QString& preferredTrigger) {
    Start(preferredTrigger, false);
}

void GlobalShortcutsPortal::Probe() { Start({}, true); }

void GlobalShortcutsPortal::Start(const QString& preferredTrigger, bool probeOnly) {
    // Ends any earlier attempt and raises m_generation, so the number must be captured after this
    // call, not before.
    Close();
    m_probeOnly = probeOnly;
    m_preferredTrigger = preferredTrigger;
    if (!m_bus.isConnected()) {
        // Answered from the event loop, as every other outcome is.
        const uint generation = m_generation;
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                // A Close() or another Bind() may have run before the event loop got here.
                if (generation == m_generation) {
                    Fail(QStringLiteral("There is no session bus to reach the desktop's portal."));
                }
            },
            Qt::QueuedConnection);
        return;
    }
    // Goes out ahead of the version call, which is the first one addressed to the portal's
    // shortcut interface.
    RegisterApplication();
    m_step = Step::ReadingVersion;
    // Reading the version also tests whether the portal exists: an error here ends the attempt
    // before a session is asked for.
    QDBusMessage get = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kInterface << QStringLiteral("version");
    // The watcher is a child of this object, so it goes with it and its answer cannot reach a
    // destroyed portal.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, kCallTimeoutMs), this);
    const uint generation = m_generation;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                if (generation != m_generation) return;
                const QDBusPendingReply<QDBusVariant> reply = *call;
                if (reply.isError()) {
                    Fail(QStringLiteral("The desktop offers no GlobalShortcuts portal: %1")
                             .arg(reply.error().message()));
                    return;
                }
                // Kept after the chain ends, because CanConfigure() needs at least 2.
                m_version = reply.value().variant().toUInt();
                CreateSession();
            });
}

PortalShortcutList GlobalShortcutsPortal::Shortcuts() const {
    QVariantMap properties{
        {QStringLiteral("description"), QStringLiteral("Translate the selected text with VELTA")}};
    // Without a preference the property is left out altogether, and the choice of key is the
    // desktop's alone.
    if (!m_preferredTrigger.isEmpty()) {
        properties.insert(QStringLiteral("preferred_trigger"), m_preferredTrigger);
    }
    return {{QLatin1String(kShortcutId), properties}};
}

void GlobalShortcutsPortal::CreateSession() {
    // Some desktops name the shortcuts' entry after the session's token. KDE Plasma 5.27 binds
    // only the shortcuts given here; the others take them from BindShortcuts.
    QVariantMap options{{QStringLiteral("session_handle_token"), QStringLiteral("VELTA")}};
    // A probe must bind nothing, so it gives no shortcuts even to desktops that would bind them at
    // this point.
    if (!m_probeOnly) options.insert(QStringLiteral("shortcuts"), QVariant::fromValue(Shortcuts()));
    Request(QStringLiteral("CreateSession"), {options}, Step::CreatingSession);
}

void GlobalShortcutsPortal::ListShortcuts() {
    // The options map comes last even when empty, because Request() takes the last argument to add
    // its token.
    Request(QStringLiteral("ListShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(m_session)), QVariantMap{}}, Step::Listing);
}

void GlobalShortcutsPortal::BindShortcut() {
    Request(QStringLiteral("BindShortcuts"),
            {QVariant::fromValue(QDBusObjectPath(m_session)), QVariant::fromValue(Shortcuts()),
             QString(), QVariantMap{}},
            Step::Binding);
}

// The last of `arguments` must be the options map: it is taken off, given the handle token and put
// back. The method's reply only confirms the request or reports an error; the step moves on when
// OnResponse() gets the signal.
void GlobalShortcutsPortal::Request(const QString& method, QList<QVariant> arguments, Step step) {
    // The answer's object path follows from our token: watch it before asking, so an answer
    // that comes before the reply is not missed.
    const QString token = NextToken();
    // The bus name ":1.42" loses its colon and its dots become underscores, so with token "velta3"
    // the path ends in "/request/1_42/velta3".
    QString sender = m_bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    const QString expectedPath = QStringLiteral("%1/request/%2/%3").arg(kPath, sender, token);
    WatchRequest(expectedPath);
    QVariantMap options = arguments.takeLast().toMap();
    options.insert(QStringLiteral("handle_token"), token);
    arguments.append(options);

    // Set before the call goes out, since OnResponse() reads it to tell which answer it holds.
    m_step = step;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    const uint generation = m_generation;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation, method, expectedPath](QDBusPendingCallWatcher* pending) {
                pending->deleteLater();
                // A reply of an earlier attempt must neither fail the current one nor move its
                // watch.
                if (generation != m_generation) return;
                const QDBusPendingReply<QDBusObjectPath> reply = *pending;
                if (reply.isError()) {
                    Fail(QStringLiteral("The desktop's portal refused %1: %2")
                             .arg(method, reply.error().message()));
                    return;
                }
                // Portals older than the token rule answer on a path of their own. The Response
                // may have come first and the next request be watched by now: leave that one be.
                if (m_requestPath == expectedPath && reply.value().path() != expectedPath) {
                    WatchRequest(reply.value().path());
                }
            });
}

void GlobalShortcutsPortal::WatchRequest(const QString& path) {
    // Drops the former subscription first, so that at most one request path is connected.
    StopWatchingRequest();
    m_requestPath = path;
    m_bus.connect(kService, path, kRequestInterface, QStringLiteral("Response"), this,
                  SLOT(OnResponse(QDBusMessage)));
}

void GlobalShortcutsPortal::StopWatchingRequest() {
    // An empty path means that no request is being watched.
    if (m_requestPath.isEmpty()) return;
    m_bus.disconnect(kService, m_requestPath, kRequestInterface, QStringLiteral("Response"), this,
                     SLOT(OnResponse(QDBusMessage)));
    m_requestPath.clear();
}

void GlobalShortcutsPortal::OnResponse(const QDBusMessage& message) {
    // A signal already queued for a former request may still arrive; only the watched path counts.
    if (message.path() != m_requestPath) return;
    // A request answers once. This has to come before the next step, whose Request() sets a watch
    // of its own.
    StopWatchingRequest();
    const QList<QVariant> arguments = message.arguments();
    const uint response = arguments.value(0).toUInt();
    // A missing argument reads as an empty map, which the checks of the handle and of the bound
    // state below then catch.
    const QVariantMap results = qdbus_cast<QVariantMap>(arguments.value(1));
    if (response != kSuccess) {
        const QString what = m_step == Step::CreatingSession
                                 ? QStringLiteral("the shortcut session")
                                 : QStringLiteral("binding the shortcut");
        Fail(response == kCancelled
                 ? QStringLiteral("The desktop's dialog was cancelled (%1).").arg(what)
                 : QStringLiteral("The desktop's portal ended %1 with an error.").arg(what));
        return;
    }
    if (m_step == Step::CreatingSession) {
        // The portal's documentation types it as a string; some send an object path.
        const QVariant handle = results.value(QStringLiteral("session_handle"));
        m_session = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path()
                                                         : handle.toString();
        // Without a handle the later calls would have no session to name.
        if (m_session.isEmpty()) {
            Fail(QStringLiteral("The desktop's portal made no shortcut session."));
            return;
        }
        // These signals come from the portal's shared object, not from the session, so their
        // handlers compare the session path. Connecting before the list is asked for keeps a
        // change in between from being lost.
        m_bus.connect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                      SLOT(OnActivated(QDBusMessage)));
        m_bus.connect(kService, kPath, kInterface, QStringLiteral("ShortcutsChanged"), this,
                      SLOT(OnShortcutsChanged(QDBusMessage)));
        ListShortcuts();
    } else if (m_step == Step::Listing) {
        // What the desktop kept from an earlier start (or bound from CreateSession's options)
        // is used as it is: binding again would ask the user again.
        TakeShortcuts(results.value(QStringLiteral("shortcuts")), false);
        // A probe stops here whether or not the shortcut was found; IsBound() tells which, and the
        // trigger may be empty.
        if (m_bound || m_probeOnly) {
            // Idle comes before the signal, so a slot that calls Bind() right away does not have
            // its new step overwritten.
            m_step = Step::Idle;
            Q_EMIT Bound(m_trigger);
            return;
        }
        BindShortcut();
    } else if (m_step == Step::Binding) {
        m_step = Step::Idle;
        TakeShortcuts(results.value(QStringLiteral("shortcuts")), false);
        // The request can succeed and still return a list without our shortcut.
        if (!m_bound) {
            Fail(QStringLiteral("The desktop did not bind the shortcut."));
            return;
        }
        Q_EMIT Bound(m_trigger);
    }
}

// Looks for our id and ignores other entries; a list without it changes neither m_bound nor
// m_trigger. `announce` is false while the chain runs, because Bound carries the trigger then.
void GlobalShortcutsPortal::TakeShortcuts(const QVariant& shortcuts, bool announce) {
    const PortalShortcutList list = qdbus_cast<PortalShortcutList>(shortcuts);
    for (const PortalShortcut& shortcut : list) {
        if (shortcut.id != QLatin1String(kShortcutId)) continue;
        const QString trigger =
            shortcut.properties.value(QStringLiteral("trigger_description")).toString();
        // Set before the triggers are compared: a shortcut without a description equals the empty
        // m_trigger and returns below, yet it is bound.
        m_bound = true;
        // A repeated report of the same trigger emits nothing.
        if (trigger == m_trigger) return;
        m_trigger = trigger;
        if (announce) Q_EMIT TriggerChanged(m_trigger);
        return;
    }
}

void GlobalShortcutsPortal::OnActivated(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    // The session and the shortcut id are required. The options at index 3 are not: without them
    // the token is empty.
    if (!m_bound || arguments.size() < 2) return;
    if (qdbus_cast<QDBusObjectPath>(arguments[0]).path() != m_session) return;
    if (arguments[1].toString() != QLatin1String(kShortcutId)) return;
    const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(3));
    Q_EMIT Activated(options.value(QStringLiteral("activation_token")).toString());
}

void GlobalShortcutsPortal::OnShortcutsChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (!m_bound || arguments.size() < 2) return;
    // Changes in other sessions do not concern this shortcut.
    if (qdbus_cast<QDBusObjectPath>(arguments[0]).path() != m_session) return;
    TakeShortcuts(arguments[1], true);
}

void GlobalShortcutsPortal::Configure() {
    // Does nothing unless the shortcut is bound and the portal's version is 2 or later.
    if (!CanConfigure()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("ConfigureShortcuts"));
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QString() << QVariantMap{};
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kCallTimeoutMs), this);
    // Only a failure is reported from here, and the session stays as it is. A new key arrives
    // through OnShortcutsChanged().
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* pending) {
                pending->deleteLater();
                const QDBusPendingReply<> reply = *pending;
                if (reply.isError()) {
                    Q_EMIT ConfigureFailed(
                        QStringLiteral("The desktop's shortcut dialog did not open: %1")
                            .arg(reply.error().message()));
                }
            });
}

void GlobalShortcutsPortal::CloseSession() {
    if (m_session.isEmpty()) return;
    // The handlers are disconnected before the session path is cleared, as they compare against
    // it.
    m_bus.disconnect(kService, kPath, kInterface, QStringLiteral("Activated"), this,
                     SLOT(OnActivated(QDBusMessage)));
    m_bus.disconnect(kService, kPath, kInterface, QStringLiteral("ShortcutsChanged"), this,
                     SLOT(OnShortcutsChanged(QDBusMessage)));
    // Sent to the session object's own path without waiting for a reply, so the destructor can use
    // it too.
    m_bus.send(QDBusMessage::createMethodCall(kService, m_session,
                                              QStringLiteral("org.freedesktop.portal.Session"),
                                              QStringLiteral("Close")));
    m_session.clear();
    m_trigger.clear();
    // From here IsBound() and CanConfigure() are false; m_version is kept.
    m_bound = false;
}

void GlobalShortcutsPortal::Fail(const QString& message) {
    // All state is reset before the signal, so a slot on Failed sees an unbound portal and may
    // start again.
    StopWatchingRequest();
    CloseSession();
    m_step = Step::Idle;
    Q_EMIT Failed(message);
}

void GlobalShortcutsPortal::RegisterApplication() {
    // A program outside a sandbox names itself to the portal before its first request, so the
    // desktop files the shortcut under its desktop entry; portals without the registry refuse,
    // which changes nothing.
    const QString application = QGuiApplication::desktopFileName();
    // Done once per object, however often Bind() or Probe() runs, and skipped when the application
    // has no desktop file name.
    if (m_applicationRegistered || application.isEmpty()) return;
    m_applicationRegistered = true;
    QDBusMessage registration = QDBusMessage::createMethodCall(
        kService, kPath, QStringLiteral("org.freedesktop.host.portal.Registry"),
        QStringLiteral("Register"));
    registration << application << QVariantMap{};
    // No reply is awaited, so a refusal does not hold up the calls that follow.
    m_bus.send(registration);
}

// Gives "velta1", "velta2" and so on. Close() does not reset the count, so a new attempt does not
// reuse the request path of the one before.
QString GlobalShortcutsPortal::NextToken() { return QStringLiteral("velta%1").arg(++m_tokens); }
