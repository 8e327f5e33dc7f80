#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// The key box takes a character; a key that types none (F5, Insert, Pause ...) would pass
// without a word. This catches such a key in the box and hands on its name to say why not.
class UntypedKeyRefusal : public QObject {
  public:
    UntypedKeyRefusal(QWidget& box, std::function<void(const QString& keyName)> refuse);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void(const QString&)> m_refuse;
};
