#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

// What the running program does and shows for the session bus.
struct BusActions {
    std::function<void(const QString&)> lookup;
    // Given the caller's platform data ("activation-token"); returns nothing when a text was
    // captured, else why none was.
    std::function<QString(const QVariantMap&)> translateSelection;
    std::function<void()> show;
    std::function<void()> toggleFavourite;
    std::function<void()> speak;
    std::function<QString()> text;
    std::function<QString()> headword;
    std::function<QString()> translation;
    std::function<QString()> understood;
    std::function<QVariantMap()> hotkeyRoute;
};

// The running program on the session bus: its methods and read-only properties are the bus
// interface org.velta.Velta as they are named here.
class BusService final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.velta.Velta")
    Q_PROPERTY(QString Text READ Text)
    Q_PROPERTY(QString Headword READ Headword)
    Q_PROPERTY(QString Translation READ Translation)
    Q_PROPERTY(QString Understood READ Understood)
    Q_PROPERTY(QVariantMap HotkeyRoute READ HotkeyRoute)

  public:
    // Far more than any word or phrase; a caller's megabytes would hold the window up.
    static constexpr qsizetype kMaxLookupText = 65536;

    explicit BusService(BusActions actions, QObject* parent = nullptr);
    ~BusService() override;

    // Takes the service's name and object on the session bus; false, and nothing happens, when
    // there is no session bus or the name is taken.
    bool Register();

    QString Text() const { return m_actions.text(); }
    QString Headword() const { return m_actions.headword(); }
    QString Translation() const { return m_actions.translation(); }
    // How the last text was understood: the line above the translation.
    QString Understood() const { return m_actions.understood(); }
    // The route the hotkey takes now: "kind" (grab, portal, desktop-binding), "trigger",
    // "problem", "desktop-dialog", and the "platform" the windows use.
    QVariantMap HotkeyRoute() const { return m_actions.hotkeyRoute(); }

  public Q_SLOTS:
    // As if the text were pasted into the input box: resolved, translated, the window forward.
    // A text longer than kMaxLookupText is refused with an InvalidArgs error.
    void Lookup(const QString& text);
    // The capture of the selected text, as the hotkey starts it. Returns why nothing was
    // captured; empty when a text was.
    QString TranslateSelection() { return m_actions.translateSelection({}); }
    // The same for a caller that the desktop started with an activation token, given as
    // org.freedesktop.Application's platform data give it ("activation-token").
    QString TranslateSelectionWith(const QVariantMap& platformData) {
        return m_actions.translateSelection(platformData);
    }
    void Show() { m_actions.show(); }
    // Stars the current headword, or takes its star away, as the tool bar's star does.
    void ToggleFavourite() { m_actions.toggleFavourite(); }
    // Says the current headword aloud; a call while it speaks stops it.
    void Speak() { m_actions.speak(); }

  private:
    BusActions m_actions;
    bool m_registered = false;
};
