#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

#include "platform/KeyboardLayout.h"

struct xkb_context;
struct xkb_keymap;

// The XKB names of the keyboard configuration: comma-separated layouts and their variants.
struct XkbNames {
    QString model;
    QString layout;
    QString variant;
    QString options;
};

// The names the session's keymap is made from where Wayland tells programs nothing but the
// keymap itself: $XKB_DEFAULT_LAYOUT and its siblings (as wlroots compositors read them), else
// the system's keyboard configuration (/etc/default/keyboard: XKBLAYOUT="us,ro" ...).
XkbNames ConfiguredXkbNames(
    const QString& systemKeyboardFile = QStringLiteral("/etc/default/keyboard"));

// The active layout on Wayland. The names give the candidate layouts; which one types now is
// told by the keys the user presses in our windows: a layout is taken only once a key event's
// keysym is what that layout gives for the key's keycode. Until then, with more than one
// candidate, the layout is unknown.
class WaylandKeyboardLayout final : public QObject, public KeyboardLayout {
  public:
    explicit WaylandKeyboardLayout(const XkbNames& names);
    ~WaylandKeyboardLayout() override;

    QString ActiveLayoutName() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Observe(quint32 keycode, quint32 keysym);
    bool Gives(int layout, quint32 keycode, quint32 keysym) const;

    QStringList m_layouts;
    QStringList m_variants;
    std::unique_ptr<xkb_context, void (*)(xkb_context*)> m_context;
    std::unique_ptr<xkb_keymap, void (*)(xkb_keymap*)> m_keymap;
    int m_active = -1;
};
