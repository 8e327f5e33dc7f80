#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "hotkey/HotkeyMessage.h"
#include "hotkey/MainWindowAccess.h"
#include "platform/HotkeyGrabber.h"
#include "platform/KeySynthesizer.h"
#include "platform/ProgramLauncher.h"
#include "platform/SystemClipboard.h"
#include "widgets/EventPause.h"

// One record of everything the fakes were asked to do, in order.
struct EventLog {
    QStringList entries;
    void Add(const QString& entry) { entries.append(entry); }
    PauseFunction Pause() {
        return [this](int ms) {
            Add(QStringLiteral("pause %1").arg(ms));
            if (onPause) onPause(ms);
        };
    }
    std::function<void(int)> onPause;
};

class FakeGrabber final : public HotkeyGrabber {
  public:
    explicit FakeGrabber(EventLog& log) : m_log(log) {}

    QString unsupported;
    std::uint32_t atom = 0xC001;
    bool refuse = false;
    int registered = 0;  // registrations held now

    QString UnsupportedReason() const override { return unsupported; }
    std::uint32_t AddAtom(const QString& name) override {
        m_log.Add(QStringLiteral("AddAtom ") + name);
        return atom;
    }
    bool Register(std::uint32_t id, std::uint32_t modifiers, std::uint32_t keyCode) override {
        m_log.Add(QStringLiteral("Register %1 %2 %3").arg(id).arg(modifiers).arg(keyCode));
        if (refuse) return false;
        ++registered;
        return true;
    }
    void Unregister(std::uint32_t id) override {
        m_log.Add(QStringLiteral("Unregister %1").arg(id));
        registered = 0;
    }
    // What the window system does on a press of a registered combination.
    void Press(std::uint32_t id, std::uint32_t combination) { DeliverPress(id, combination); }

  private:
    EventLog& m_log;
};

class FakeLauncher final : public ProgramLauncher {
  public:
    explicit FakeLauncher(EventLog& log) : m_log(log) {}

    LaunchResult result = LaunchResult::FileNotFound;
    std::function<void()> onOpen;  // what the started program does

    LaunchResult Open(const QString& file, const QString& workingFolder) override {
        m_log.Add(QStringLiteral("Open %1 in %2").arg(file, workingFolder));
        if (onOpen) onOpen();
        return result;
    }

  private:
    EventLog& m_log;
};

// Key events go to a pretend program in front, which copies its selection on Ctrl+C.
class FakeKeys final : public KeySynthesizer {
  public:
    explicit FakeKeys(EventLog& log) : m_log(log) {}

    std::function<void()> onCopy;

    QString UnsupportedReason() const override { return {}; }
    void Press(std::uint32_t key) override {
        m_log.Add(QStringLiteral("down %1").arg(key));
        if (key == 17) m_control = true;
        if (key == 'C' && m_control && onCopy) onCopy();
    }
    void Release(std::uint32_t key) override {
        m_log.Add(QStringLiteral("up %1").arg(key));
        if (key == 17) m_control = false;
    }

  private:
    EventLog& m_log;
    bool m_control = false;
};

class FakeClipboard final : public SystemClipboard {
  public:
    explicit FakeClipboard(EventLog& log) : m_log(log) {}

    QList<ClipboardFormat> formats;
    std::uint64_t changes = 0;
    QString failure;  // when set, every operation fails with it

    // Another program takes the clipboard.
    void TakenBy(QList<ClipboardFormat> newFormats) {
        formats = std::move(newFormats);
        ++changes;
    }

    std::optional<QString> Snapshot(QList<ClipboardFormat>& out) override {
        m_log.Add(QStringLiteral("snapshot"));
        if (!failure.isEmpty()) return failure;
        out = formats;
        return std::nullopt;
    }
    std::optional<QString> Clear() override {
        m_log.Add(QStringLiteral("clear"));
        if (!failure.isEmpty()) return failure;
        formats.clear();
        ++changes;
        return std::nullopt;
    }
    std::optional<QString> Restore(const QList<ClipboardFormat>& restored) override {
        QStringList names;
        for (const ClipboardFormat& format : restored) names.append(format.name);
        m_log.Add(QStringLiteral("restore ") + names.join(u','));
        if (!failure.isEmpty()) return failure;
        formats = restored;
        ++changes;
        return std::nullopt;
    }
    QString Text() override {
        m_log.Add(QStringLiteral("text"));
        for (const ClipboardFormat& format : formats) {
            if (format.name == QLatin1String("text/plain")) return QString::fromUtf8(format.data);
        }
        return {};
    }
    std::uint64_t ChangeCount() const override { return changes; }

  private:
    EventLog& m_log;
};

class FakeMainWindow final : public MainWindowAccess {
  public:
    explicit FakeMainWindow(EventLog* log = nullptr) : m_log(log) {}

    QLineEdit edit;
    int broughtToFront = 0;
    int resolutionsArmed = 0;
    QStringList spellings;

    QLineEdit* Edit() override { return &edit; }
    void BringToFront() override {
        ++broughtToFront;
        if (m_log) m_log->Add(QStringLiteral("BringToFront"));
    }
    void ArmWordResolution() override {
        ++resolutionsArmed;
        if (m_log) m_log->Add(QStringLiteral("ArmWordResolution box=") + edit.text());
    }
    void ApplySpellingVariant(const QString& dia) override { spellings.append(dia); }

  private:
    EventLog* m_log;
};

// A window of our own captioned like the Settings window, recording the messages it gets.
class CaptureTarget final : public QWidget {
  public:
    explicit CaptureTarget(const QString& caption) { setWindowTitle(caption); }

    QList<QPair<std::uint32_t, std::uint32_t>> received;

  protected:
    bool event(QEvent* event) override {
        if (event->type() == HotkeyMessage::Type()) {
            const auto* message = static_cast<HotkeyMessage*>(event);
            received.append({message->Id(), message->Combination()});
            return true;
        }
        return QWidget::event(event);
    }
};
