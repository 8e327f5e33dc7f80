#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include "platform/portal/PortalShortcut.h"

class QDBusMessage;
class QDBusPendingCallWatcher;

// The desktop's GlobalShortcuts portal (org.freedesktop.portal.GlobalShortcuts): one session
// holding one shortcut, "translate-selection", whose key the desktop owns. The desktop reports
// the trigger it chose, may offer its own dialog to change it, and tells each press.
class GlobalShortcutsPortal : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* kShortcutId = "translate-selection";

    explicit GlobalShortcutsPortal(QDBusConnection bus = QDBusConnection::sessionBus(),
                                   QObject* parent = nullptr);
    // Closes the session: the desktop drops the shortcut.
    ~GlobalShortcutsPortal() override;

    // Creates a session and binds the shortcut with `preferredTrigger` ("CTRL+ALT+v"; empty
    // proposes none). A session already open is closed first. Answers, from the event loop,
    // with Bound or Failed.
    void Bind(const QString& preferredTrigger);
    // Opens a session and lists what the desktop holds for it, binding nothing: Bound answers
    // (IsBound() tells whether the shortcut is there already), or Failed.
    void Probe();
    // Ends the session: the desktop drops the shortcut.
    void Close();
    // The trigger the desktop reports, as the desktop words it; empty when it reports none.
    QString Trigger() const { return m_trigger; }
    // Whether the shortcut is bound now.
    bool IsBound() const { return m_bound; }
    // Whether the desktop offers its own dialog to change the trigger.
    bool CanConfigure() const { return m_bound && m_version >= 2; }
    // Opens that dialog; a change comes back as TriggerChanged.
    void Configure();

  Q_SIGNALS:
    void Bound(const QString& trigger);
    void TriggerChanged(const QString& trigger);
    // A press; the desktop's activation token for bringing a window forward, where it gives one.
    void Activated(const QString& activationToken);
    // The portal is missing or refused: the message says why, for the user.
    void Failed(const QString& message);
    void ConfigureFailed(const QString& message);

  private Q_SLOTS:
    void OnResponse(const QDBusMessage& message);
    void OnActivated(const QDBusMessage& message);
    void OnShortcutsChanged(const QDBusMessage& message);

  private:
    enum class Step { Idle, ReadingVersion, CreatingSession, Listing, Binding };

    void Start(const QString& preferredTrigger, bool probeOnly);
    void RegisterApplication();
    void CreateSession();
    void ListShortcuts();
    void BindShortcut();
    PortalShortcutList Shortcuts() const;
    // Calls a portal method whose answer comes as a Response signal on a request object.
    void Request(const QString& method, QList<QVariant> arguments, Step step);
    void WatchRequest(const QString& path);
    void StopWatchingRequest();
    void CloseSession();
    void Fail(const QString& message);
    void TakeShortcuts(const QVariant& shortcuts, bool announce);
    QString NextToken();

    QDBusConnection m_bus;
    QString m_preferredTrigger;
    QString m_requestPath;
    QString m_session;
    QString m_trigger;
    Step m_step = Step::Idle;
    uint m_version = 0;
    uint m_tokens = 0;
    bool m_bound = false;
    bool m_applicationRegistered = false;
    bool m_probeOnly = false;
    // Answers to calls of an earlier Bind are ignored.
    uint m_generation = 0;
};
