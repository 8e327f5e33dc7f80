#pragma once

#include <QLineEdit>
#include <functional>

// The input box. The main window's key handlers run before the box's
// own handling of each key; every text that enters the box, however it comes,
// has ș ț made the ş ţ the dictionary stores.
class InputBox : public QLineEdit {
  public:
    explicit InputBox(QWidget* parent = nullptr);

    std::function<void(QKeyEvent*)> keyDown;
    // The text to insert for a typed character.
    std::function<QString(const QString&)> typedCharacter;
    std::function<void(QKeyEvent*)> keyUp;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};
