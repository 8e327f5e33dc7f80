#pragma once

#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QKeyEvent;
class QWidget;

// Menu shortcuts act before the focused control sees the key, whatever control of the window
// has the focus; the hidden Ctrl+A item takes its key and does nothing. Filters the whole
// application's events from construction to destruction.
class MenuShortcutFilter : public QObject {
  public:
    using Actions = std::function<QList<QAction*>()>;
    // `actions`: the menu items whose keys come first.
    MenuShortcutFilter(const QWidget& window, Actions actions);
    ~MenuShortcutFilter() override;
    MenuShortcutFilter(const MenuShortcutFilter&) = delete;
    MenuShortcutFilter& operator=(const MenuShortcutFilter&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool IsMenuShortcut(const QKeyEvent& key) const;

    const QWidget& m_window;
    Actions m_actions;
};
