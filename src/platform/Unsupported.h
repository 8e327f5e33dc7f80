/*
 * Implements the platform interfaces for sessions that cannot serve them. Each class answers at
 * once, without waiting or touching the window system, using the value its interface reserves for
 * failure or the unknown. Those built with a reason hand it back unchanged from UnsupportedReason.
 */
#pragma once

#include <stdexcept>

#include "platform/FocusedWindow.h"
#include "platform/HotkeyGrabber.h"
#include "platform/KeySynthesizer.h"
#include "platform/KeyboardState.h"
#include "platform/SelectionSource.h"
#include "platform/SystemClipboard.h"
#include "platform/WindowStacking.h"

// Stand-ins for sessions without the needed window-system support: they refuse every request
// and say why, so nothing pretends to work.
class UnsupportedHotkeyGrabber final : public HotkeyGrabber {
  public:
    explicit UnsupportedHotkeyGrabber(QString reason) : m_reason(std::move(reason)) {}

    QString UnsupportedReason() const override { return m_reason; }
    // 0 is the interface's value for no id to be had.
    std::uint32_t RegistrationId(const QString&) override { return 0; }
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
    // True is the cautious answer where it cannot be told: the combination counts as taken, so it
    // is not to be synthesized.
    bool IsTakenElsewhere(std::uint32_t, std::uint32_t) override { return true; }

  private:
    QString m_reason;
};

class UnsupportedWindowStacking final : public WindowStacking {
  public:
    explicit UnsupportedWindowStacking(QString reason) : m_reason(std::move(reason)) {}

    QString UnsupportedReason() const override { return m_reason; }
    // Throws the reason instead of returning quietly, so a caller must be ready for the exception
    // or ask UnsupportedReason first.
    void SetAbove(QWidget&, bool) override { throw std::runtime_error(m_reason.toStdString()); }
    bool IsAbove(QWidget&) override { return false; }

  private:
    QString m_reason;
};

class UnsupportedSelectionSource final : public SelectionSource {
  public:
    // Refused rather than Nothing, which would claim that no text is selected. The problem text
    // stays empty.
    Selection Read(std::chrono::milliseconds) override { return {Outcome::Refused, {}}; }
};

class UnsupportedKeyboardState final : public KeyboardState {
  public:
    // Not false, which would claim that every key is up.
    std::optional<bool> AnyKeyDown() override { return std::nullopt; }
};

class UnsupportedFocusedWindow final : public FocusedWindow {
  public:
    // Default values: no class names, and window 0 for no window.
    FocusedProgram Program() override { return {}; }
};

// A clipboard that can be neither read nor taken: the copy path never starts on it.
class UnsupportedClipboard final : public SystemClipboard {
  public:
    // Reports an owner whose targets were not delivered, so IsComplete() is false. A default
    // snapshot would pass for a complete one of an empty clipboard.
    ClipboardSnapshot Save(std::chrono::milliseconds) override {
        ClipboardSnapshot unread;
        unread.hadOwner = true;
        unread.missing = QStringList{QStringLiteral("TARGETS")};
        return unread;
    }
    std::optional<QString> Restore(const ClipboardSnapshot&) override {
        // A returned text means failure; nullopt would report the clipboard as restored.
        return QStringLiteral("The clipboard cannot be restored in this session.");
    }
    std::uint64_t ChangeCount() override { return 0; }
    // Returns false without using up the limit, in step with a count that stays 0.
    bool WaitForChange(std::uint64_t, std::chrono::milliseconds) override { return false; }
    std::optional<QString> Text(std::chrono::milliseconds) override { return std::nullopt; }
    void UndoLateCopy(const ClipboardSnapshot&, std::uint64_t, std::chrono::milliseconds) override {
    }
};
