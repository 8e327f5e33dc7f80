#pragma once

#include <stdexcept>

#include "platform/HotkeyGrabber.h"
#include "platform/KeySynthesizer.h"
#include "platform/WindowStacking.h"

// Stand-ins for sessions without the needed window-system support: they refuse every request
// and say why, so nothing pretends to work.
class UnsupportedHotkeyGrabber final : public HotkeyGrabber {
  public:
    explicit UnsupportedHotkeyGrabber(QString reason) : m_reason(std::move(reason)) {}

    QString UnsupportedReason() const override { return m_reason; }
    std::uint32_t AddAtom(const QString&) override { return 0; }
    bool Register(std::uint32_t, std::uint32_t, std::uint32_t) override { return false; }
    void Unregister(std::uint32_t) override {}

  private:
    QString m_reason;
};

class UnsupportedKeySynthesizer final : public KeySynthesizer {
  public:
    explicit UnsupportedKeySynthesizer(QString reason) : m_reason(std::move(reason)) {}

    QString UnsupportedReason() const override { return m_reason; }
    void Press(std::uint32_t) override {}
    void Release(std::uint32_t) override {}

  private:
    QString m_reason;
};

class UnsupportedWindowStacking final : public WindowStacking {
  public:
    explicit UnsupportedWindowStacking(QString reason) : m_reason(std::move(reason)) {}

    QString UnsupportedReason() const override { return m_reason; }
    void SetAbove(QWidget&, bool) override { throw std::runtime_error(m_reason.toStdString()); }
    bool IsAbove(QWidget&) override { return false; }

  private:
    QString m_reason;
};
