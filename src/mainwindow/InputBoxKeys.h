#pragma once

#include <QString>
#include <functional>
#include <memory>

class InputBox;
class KeyboardLayout;
class LookupSession;
class OneShotTimer;
class QKeyEvent;

// What the input box's own keys do: Enter with Shift, Ctrl or Alt translates the typed text,
// the page and arrow keys step through the list and take its headword, any other key positions
// the list once the burst is handled, a Ctrl+V paste is trimmed and resolved; a typed character
// is remapped for the keyboard layout; a letter button inserts its letter at the cursor. Sets
// the box's key handlers, guarded.
class InputBoxKeys {
  public:
    struct Window {
        std::function<void()> translateTyped;
        std::function<void()> currentHeadwordIntoBox;
    };

    InputBoxKeys(InputBox& box, LookupSession& session, OneShotTimer& positionTimer,
                 OneShotTimer& resolveTimer, Window window);
    ~InputBoxKeys();
    InputBoxKeys(const InputBoxKeys&) = delete;
    InputBoxKeys& operator=(const InputBoxKeys&) = delete;

    void InsertLetter(int tag);

  private:
    void KeyDown(QKeyEvent* event);
    QString RemapTypedCharacter(const QString& typed);
    void KeyUp(QKeyEvent* event);

    InputBox& m_box;
    LookupSession& m_session;
    OneShotTimer& m_positionTimer;
    OneShotTimer& m_resolveTimer;
    Window m_window;
    std::unique_ptr<KeyboardLayout> m_keyboard;
};
