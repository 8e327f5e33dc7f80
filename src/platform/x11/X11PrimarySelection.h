#pragma once

#include <QByteArray>

#include "platform/SelectionSource.h"
#include "platform/x11/SelectionText.h"

// The PRIMARY selection, which X programs publish as soon as text is selected.
class X11PrimarySelection final : public SelectionSource {
  public:
    explicit X11PrimarySelection(QByteArray displayName)
        : m_reader(std::move(displayName), "PRIMARY") {}
    Selection Read(std::chrono::milliseconds limit) override { return m_reader.Read(limit); }

  private:
    x11::SelectionTextReader m_reader;
};
