#pragma once

#include <QWidget>

#include "platform/DesktopDiagnosis.h"
#include "platform/HotkeyGrabber.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The Hot Key tab's account of how the hotkey reaches VELTA on this desktop, in the user's
// words: where the hotkey works and how the selected text is read (the technical lines of
// `velta --diagnose` are its tip); under the desktop's portal, the trigger it reports and its
// own dialog to change it; where the desktop owns global keys, the command to bind there and
// a button that copies it.
class HotkeyRoutePanel : public QWidget {
    Q_OBJECT

  public:
    explicit HotkeyRoutePanel(QWidget* parent = nullptr);

    void ShowRoute(const HotkeyRoute& route, const DesktopFacts& facts);

    // What the facts mean for the user, in a sentence or two.
    static QString InUserWords(const DesktopFacts& facts);

    QLabel* SummaryLabel() const { return m_summary; }
    QLabel* NoteLabel() const { return m_note; }
    QLineEdit* CommandBox() const { return m_command; }
    QPushButton* CopyButton() const { return m_copy; }
    QPushButton* DesktopDialogButton() const { return m_desktopDialog; }

  Q_SIGNALS:
    void DesktopDialogRequested();

  private:
    QLabel* m_summary = nullptr;
    QLabel* m_note = nullptr;
    QLineEdit* m_command = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_desktopDialog = nullptr;
};
