// A stand-in for the desktop's org.freedesktop.portal.GlobalShortcuts on the session bus of a
// test (dbus-run-session), with the test's own control interface org.velta.test.FakePortal
// at /org/velta/test: Calls() lists what clients asked, Activate(id) presses a shortcut
// (ActivateWithToken(id, token) with the desktop's activation token),
// ChangeTrigger(text) reports a new trigger as the desktop's dialog would.
//   fake-global-shortcuts-portal [--version N] [--refuse-create MESSAGE] [--cancel-bind]
//                                [--late-session-reply] [--kde]
// The desktop keeps what it bound across sessions, as ListShortcuts reports it. --kde acts as
// KDE Plasma 5.27: it binds only the shortcuts given in CreateSession's options and answers
// BindShortcuts with none.
// --late-session-reply holds CreateSession's reply until ListShortcuts has been answered, as
// a busy machine may deliver it: after its Response, while the next request is current.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>
#include <QTimer>
#include <cstdio>

#include "platform/portal/PortalShortcut.h"

namespace {

// Answers portal calls in the protocol's two steps: a method returns the path of a request object,
// and a Response signal on that path follows from the event loop. CreateSession opens a session
// object that logs into the portal's own call list, while BindShortcuts and ListShortcuts work on
// the shortcuts the portal keeps. The control object reads that private state to return the log
// and to send signals for the latest session.
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

struct Behaviour {
    uint version = 2;
    QString refuseCreate;
    bool cancelBind = false;
    bool lateSessionReply = false;
    bool kde = false;
};

// What the desktop reports of shortcuts asked for: their description, the preferred trigger as
// the trigger.
PortalShortcutList BoundAsAsked(const PortalShortcutList& shortcuts) {
    PortalShortcutList bound;
    for (const PortalShortcut& shortcut : shortcuts) {
        bound.append({shortcut.id,
                      {{QStringLiteral("description"),
                        shortcut.properties.value(QStringLiteral("description"))},
                       {QStringLiteral("trigger_description"),
                        shortcut.properties.value(QStringLiteral("preferred_trigger"))}}});
    }
    return bound;
}

}  // namespace

// A session object: its Close is logged and unregisters it.
class FakeSession : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")

  public:
    FakeSession(QString path, QStringList& calls) : m_path(std::move(path)), m_calls(calls) {}

  public Q_SLOTS:
    void Close() {
        m_calls << QStringLiteral("Close ") + m_path;
        QDBusConnection::sessionBus().unregisterObject(m_path);
        // QtDBus is still calling into this object, so it can only be deleted once control is back
        // in the event loop.
        deleteLater();
    }

  private:
    QString m_path;
    QStringList& m_calls;
};

// QDBusContext gives the slots the call being served, which holds only during that call; nothing
// run later from a timer may use it.
class FakePortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)

  public:
    explicit FakePortal(Behaviour behaviour) : m_behaviour(std::move(behaviour)) {}
    uint version() const { return m_behaviour.version; }
    QStringList& Log() { return m_calls; }

  public Q_SLOTS:
    QDBusObjectPath CreateSession(const QVariantMap& options) {
        // The option arrives as a still marshalled D-Bus argument, which qdbus_cast reads into the
        // list. Without the option the list is empty and plain CreateSession is logged.
        const auto offered =
            qdbus_cast<PortalShortcutList>(options.value(QStringLiteral("shortcuts")));
        m_calls << (offered.isEmpty() ? QStringLiteral("CreateSession")
                                      : QStringLiteral("CreateSession with shortcuts"));
        if (m_behaviour.kde && !offered.isEmpty()) m_shortcuts = BoundAsAsked(offered);
        if (!m_behaviour.refuseCreate.isEmpty()) {
            // sendErrorReply also marks the reply as delayed, so the empty path returned below
            // isn't sent, and no Response follows.
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotAllowed"),
                           m_behaviour.refuseCreate);
            return {};
        }
        const QString client = ClientPathElement();
        // For client :1.42 and token abc this is /org/freedesktop/portal/desktop/session/1_42/abc.
        // A newer session replaces the path, but Close doesn't clear it, so a press can still name
        // a closed session.
        m_session = QStringLiteral("%1/session/%2/%3")
                        .arg(kPath, client,
                             options.value(QStringLiteral("session_handle_token")).toString());
        QDBusConnection::sessionBus().registerObject(m_session, new FakeSession(m_session, m_calls),
                                                     QDBusConnection::ExportAllSlots);
        QDBusObjectPath request =
            Answer(options, 0, {{QStringLiteral("session_handle"), m_session}});
        // The Response is queued already and doesn't wait for this. The delayed mark keeps QtDBus
        // from sending the return value; the reply is built now because message() will be another
        // call by the time it goes out.
        if (m_behaviour.lateSessionReply) {
            setDelayedReply(true);
            m_heldReply = message().createReply(QVariant::fromValue(request));
        }
        return request;
    }

    QDBusObjectPath BindShortcuts(const QDBusObjectPath& session,
                                  const PortalShortcutList& shortcuts, const QString&,
                                  const QVariantMap& options) {
        QStringList described;
        for (const PortalShortcut& shortcut : shortcuts) {
            described
                << shortcut.id + u' ' +
                       shortcut.properties.value(QStringLiteral("preferred_trigger")).toString();
        }
        m_calls << QStringLiteral("BindShortcuts %1 %2").arg(session.path(), described.join(u','));
        // With kde the answer is a success with an empty list, and what CreateSession bound stays
        // as it was. Otherwise the new list replaces the kept one as a whole; nothing is merged.
        const PortalShortcutList bound =
            m_behaviour.kde ? PortalShortcutList{} : BoundAsAsked(shortcuts);
        if (!m_behaviour.kde) m_shortcuts = bound;
        // In the portal protocol 0 is success and 1 means that the user cancelled.
        if (m_behaviour.cancelBind) return Answer(options, 1, {});
        return Answer(options, 0, {{QStringLiteral("shortcuts"), QVariant::fromValue(bound)}});
    }

    // The kept list is returned whichever session asks, so a new session sees what an earlier one
    // bound.
    QDBusObjectPath ListShortcuts(const QDBusObjectPath& session, const QVariantMap& options) {
        m_calls << QStringLiteral("ListShortcuts ") + session.path();
        QDBusObjectPath request =
            Answer(options, 0, {{QStringLiteral("shortcuts"), QVariant::fromValue(m_shortcuts)}});
        // A default-constructed message is of type InvalidMessage, so this holds only while a
        // CreateSession reply is kept back. Both replies are sent by hand, and the delayed mark
        // stops QtDBus from answering this call twice. The order on the bus is the session's
        // Response, the listing's reply, the session's reply, the listing's Response.
        if (m_heldReply.type() == QDBusMessage::ReplyMessage) {
            setDelayedReply(true);
            QDBusConnection::sessionBus().send(message().createReply(QVariant::fromValue(request)));
            QDBusConnection::sessionBus().send(m_heldReply);
            m_heldReply = {};
        }
        return request;
    }

    void ConfigureShortcuts(const QDBusObjectPath& session, const QString&, const QVariantMap&) {
        m_calls << QStringLiteral("ConfigureShortcuts ") + session.path();
    }

  private:
    // The unique bus name :1.42 becomes 1_42: the colon is dropped and dots, not allowed in object
    // paths, become underscores. It reads message(), so it works only inside a D-Bus call.
    QString ClientPathElement() const {
        QString client = message().service().mid(1);
        return client.replace(u'.', u'_');
    }

    // The request object's path, and its Response sent once the method's reply is out.
    QDBusObjectPath Answer(const QVariantMap& options, uint response, const QVariantMap& results) {
        // Built before the timer, while message() is still this call, and captured by value. The
        // client picks handle_token, so it can work out the path and listen there before it calls.
        const QString request = QStringLiteral("%1/request/%2/%3")
                                    .arg(kPath, ClientPathElement(),
                                         options.value(QStringLiteral("handle_token")).toString());
        // A zero timer runs after the slot has returned and QtDBus has sent its reply; sending
        // here would put the Response first.
        QTimer::singleShot(0, this, [request, response, results] {
            QDBusMessage signal = QDBusMessage::createSignal(
                request, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            signal << response << results;
            QDBusConnection::sessionBus().send(signal);
        });
        return QDBusObjectPath(request);
    }

    friend class FakePortalControl;
    Behaviour m_behaviour;
    QStringList m_calls;
    QString m_session;
    PortalShortcutList m_shortcuts;
    QDBusMessage m_heldReply;
};

class FakePortalControl : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.velta.test.FakePortal")

  public:
    explicit FakePortalControl(FakePortal& portal) : m_portal(portal) {}

  public Q_SLOTS:
    QStringList Calls() const { return m_portal.m_calls; }

    void Activate(const QString& id) { ActivateWithToken(id, {}); }

    // As a desktop that gives the press an activation token (when not empty).
    void ActivateWithToken(const QString& id, const QString& token) {
        // The id isn't checked against the kept shortcuts, so a test can press one that isn't
        // bound.
        QDBusMessage signal =
            QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("Activated"));
        QVariantMap options;
        if (!token.isEmpty()) options.insert(QStringLiteral("activation_token"), token);
        // The signal's signature is o, s, t, a{sv}, so the time must be a 64-bit unsigned value
        // and the path a QDBusObjectPath.
        signal << QVariant::fromValue(QDBusObjectPath(m_portal.m_session)) << id << quint64(1000)
               << options;
        QDBusConnection::sessionBus().send(signal);
    }

    void ChangeTrigger(const QString& trigger) {
        // A copy: every shortcut in the signal gets the trigger, while the kept list and later
        // listings stay unchanged.
        PortalShortcutList changed = m_portal.m_shortcuts;
        for (PortalShortcut& shortcut : changed) {
            shortcut.properties.insert(QStringLiteral("trigger_description"), trigger);
        }
        QDBusMessage signal =
            QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("ShortcutsChanged"));
        signal << QVariant::fromValue(QDBusObjectPath(m_portal.m_session))
               << QVariant::fromValue(changed);
        QDBusConnection::sessionBus().send(signal);
    }

  private:
    FakePortal& m_portal;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // QtDBus can't marshal the shortcut list until its types are registered, so this comes before
    // any call can arrive.
    RegisterPortalShortcutTypes();
    Behaviour behaviour;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--version") && i + 1 < arguments.size()) {
            behaviour.version = arguments[++i].toUInt();
        } else if (arguments[i] == QLatin1String("--refuse-create") && i + 1 < arguments.size()) {
            behaviour.refuseCreate = arguments[++i];
        } else if (arguments[i] == QLatin1String("--cancel-bind")) {
            behaviour.cancelBind = true;
        } else if (arguments[i] == QLatin1String("--kde")) {
            behaviour.kde = true;
        } else if (arguments[i] == QLatin1String("--late-session-reply")) {
            behaviour.lateSessionReply = true;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", qPrintable(arguments[i]));
            return 2;
        }
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakePortal portal(behaviour);
    FakePortalControl control(portal);
    // The checks stop at the first failure and the name comes last, so a client that waits for the
    // name finds both objects in place.
    if (!bus.registerObject(
            kPath, &portal,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) ||
        !bus.registerObject(QStringLiteral("/org/velta/test"), &control,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "cannot serve the portal: %s\n",
                     qPrintable(bus.lastError().message()));
        return 1;
    }
    return QCoreApplication::exec();
}

#include "FakeGlobalShortcutsPortal.moc"
