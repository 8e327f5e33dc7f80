#pragma once

#include <QString>
#include <memory>

class QAction;
class QToolButton;
class QWidget;
class TranslationPane;
class WindowStacking;

// "Above all": one state for the menu item's check mark, the button's pressed look and both
// windows' always-on-top band. Where the window system has no band, both controls are
// disabled and say why instead of failing.
class AboveAllSwitch {
  public:
    // The button's pictures are "img/" of the working folder.
    AboveAllSwitch(QWidget& window, QAction& item, QToolButton& button, QString workingFolder);
    ~AboveAllSwitch();
    AboveAllSwitch(const AboveAllSwitch&) = delete;
    AboveAllSwitch& operator=(const AboveAllSwitch&) = delete;

    // After the item (`fromItem`) or the button flipped itself: the windows take the other
    // state, then the controls follow. A missing picture throws before the windows change.
    void Toggle(TranslationPane& pane, bool fromItem);

  private:
    QWidget& m_window;
    QAction& m_item;
    QToolButton& m_button;
    QString m_workingFolder;
    std::unique_ptr<WindowStacking> m_stacking;
};
