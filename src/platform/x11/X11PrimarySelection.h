#pragma once

#include <QByteArray>

#include "platform/SelectionSource.h"

// The PRIMARY selection, which X programs publish as soon as text is selected.
class X11PrimarySelection final : public SelectionSource {
  public:
    explicit X11PrimarySelection(QByteArray displayName) : m_displayName(std::move(displayName)) {}
    Selection Read(std::chrono::milliseconds limit) override;

  private:
    QByteArray m_displayName;
};
