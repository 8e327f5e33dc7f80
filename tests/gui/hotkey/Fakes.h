#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "hotkey/HotkeyMessage.h"
#include "hotkey/MainWindowAccess.h"
#include "hotkey/SelectionCapture.h"
#include "platform/EventWait.h"
#include "platform/FocusedWindow.h"
#include "platform/HotkeyGrabber.h"
#include "platform/KeySynthesizer.h"
#include "platform/KeyboardState.h"
#include "platform/ProgramLauncher.h"
#include "platform/SelectionSource.h"
#include "platform/SystemClipboard.h"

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
    std::optional<std::uint32_t> refusedKey;  // refused with any modifiers
    int registered = 0;                       // registrations held now

    QString UnsupportedReason() const override { return unsupported; }
    std::uint32_t RegistrationId(const QString& name) override {
        m_log.Add(QStringLiteral("RegistrationId ") + name);
        return atom;
    }
    bool Register(std::uint32_t id, std::uint32_t modifiers, std::uint32_t keyCode) override {
        m_log.Add(QStringLiteral("Register %1 %2 %3").arg(id).arg(modifiers).arg(keyCode));
        if (refuse || refusedKey == keyCode) return false;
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
    // Another program holds Ctrl+C.
    bool ctrlCTaken = false;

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
    bool IsTakenElsewhere(std::uint32_t modifiers, std::uint32_t key) override {
        m_log.Add(QStringLiteral("taken? %1 %2").arg(modifiers).arg(key));
        return ctrlCTaken;
    }

  private:
    EventLog& m_log;
    bool m_control = false;
};

class FakeClipboard final : public SystemClipboard {
  public:
    explicit FakeClipboard(EventLog& log) : m_log(log) {}

    ClipboardSnapshot held = Holding(QStringLiteral("the user's"));
    std::uint64_t changes = 0;
    QString restoreFailure;
    // Runs while the clipboard is saved: what the user does meanwhile.
    std::function<void()> onSave;
    // What Save gives when set, instead of what the clipboard holds.
    std::optional<ClipboardSnapshot> saveResult;

    // From now on a clipboard keeper runs beside, as desktop clipboard managers do: it copies
    // whatever an owner offers and, once the owner leaves, takes the clipboard back with that
    // copy.
    void StartKeeper() {
        m_keeper = true;
        m_kept = held;
    }

    // A clipboard with this text.
    static ClipboardSnapshot Holding(const QString& text) {
        ClipboardSnapshot snapshot;
        snapshot.hadOwner = true;
        snapshot.targets = {
            {QStringLiteral("UTF8_STRING"), QStringLiteral("UTF8_STRING"), 8, text.toUtf8()}};
        return snapshot;
    }
    // Another program takes the clipboard with this text.
    void TakenBy(const QString& text) { Take(Holding(text)); }

    // The late copy being watched for: what would be put back, for whose window, how long.
    std::optional<ClipboardSnapshot> lateCopyUndo;
    std::uint64_t lateCopier = 0;
    // The program asked for the copy takes the clipboard now, after the wait.
    void CopiesLate(const QString& text) {
        TakenBy(text);
        if (lateCopyUndo) Restore(*std::exchange(lateCopyUndo, std::nullopt));
    }
    // The clipboard's owner ends, or lets the clipboard go.
    void OwnerLeaves() {
        held = {};
        ++changes;
        if (m_keeper && m_kept.hadOwner) Take(m_kept);
    }

    ClipboardSnapshot Save(std::chrono::milliseconds budget) override {
        m_log.Add(QStringLiteral("save %1").arg(budget.count()));
        if (onSave) onSave();
        return saveResult ? *saveResult : held;
    }
    std::optional<QString> Restore(const ClipboardSnapshot& snapshot) override {
        m_log.Add(QStringLiteral("restore"));
        if (!restoreFailure.isEmpty()) return restoreFailure;
        if (snapshot.hadOwner) {
            Take(snapshot);
        } else {
            OwnerLeaves();
        }
        return std::nullopt;
    }
    std::uint64_t ChangeCount() override { return changes; }
    bool WaitForChange(std::uint64_t count, std::chrono::milliseconds limit) override {
        m_log.Add(QStringLiteral("wait for a copy %1").arg(limit.count()));
        return changes != count;
    }
    std::optional<QString> Text(std::chrono::milliseconds) override {
        m_log.Add(QStringLiteral("text"));
        if (held.targets.isEmpty() || held.secret) return std::nullopt;
        return QString::fromUtf8(held.targets.front().data.Bytes());
    }
    void UndoLateCopy(const ClipboardSnapshot& snapshot, std::uint64_t window,
                      std::chrono::milliseconds limit) override {
        m_log.Add(QStringLiteral("watch for a late copy %1").arg(limit.count()));
        lateCopyUndo = snapshot;
        lateCopier = window;
    }

  private:
    void Take(const ClipboardSnapshot& offered) {
        held = offered;
        ++changes;
        if (m_keeper) m_kept = offered;
    }

    EventLog& m_log;
    bool m_keeper = false;
    ClipboardSnapshot m_kept;
};

// What the program in front publishes as its selection.
class FakeSelection final : public SelectionSource {
  public:
    explicit FakeSelection(EventLog& log) : m_log(log) {}

    Selection published{Outcome::Nothing, {}};

    Selection Read(std::chrono::milliseconds limit) override {
        m_log.Add(QStringLiteral("read selection %1").arg(limit.count()));
        return published;
    }

  private:
    EventLog& m_log;
};

// A keyboard whose keys are down for the first `downLooks` looks.
class FakeKeyboard final : public KeyboardState {
  public:
    int downLooks = 0;
    bool known = true;

    std::optional<bool> AnyKeyDown() override {
        if (!known) return std::nullopt;
        return downLooks-- > 0;
    }
};

class FakeFocusedWindow final : public FocusedWindow {
  public:
    FocusedProgram program{{QStringLiteral("gedit"), QStringLiteral("Gedit")},
                           QStringLiteral("gedit"),
                           false,
                           0x1200007};
    FocusedProgram Program() override { return program; }
};

class FakeMainWindow final : public MainWindowAccess {
  public:
    explicit FakeMainWindow(EventLog* log = nullptr) : m_log(log) {}

    QLineEdit edit;
    int broughtToFront = 0;
    int resolutionsArmed = 0;
    QList<Spelling> spellings;
    QStringList told;

    // As the main window does: an empty capture only brings the window forward.
    void ShowCapturedText(const QString& text) override {
        if (!text.isEmpty()) edit.setText(text);
        ++broughtToFront;
        if (m_log) m_log->Add(QStringLiteral("BringToFront"));
        if (text.isEmpty()) return;
        ++resolutionsArmed;
        if (m_log) m_log->Add(QStringLiteral("ArmWordResolution box=") + edit.text());
    }
    void ShowNothingCaptured(const QString& why) override {
        nothingBecause.append(why);
        ShowCapturedText(QString());
        TellUser(why);
    }
    void ApplySpellingVariant(Spelling spelling) override { spellings.append(spelling); }
    // What the window's line above the translation says.
    void TellUser(const QString& line) {
        told.append(line);
        if (m_log) m_log->Add(QStringLiteral("TellUser ") + line);
    }

    QStringList nothingBecause;  // what each capture that got nothing said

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

// A capture on fakes whose program in front publishes `published` as its selection.
inline CaptureServices FakeCapture(
    EventLog& log, const QString& published = QStringLiteral("casa"),
    MessageFunction showError = [](const QString&) {}) {
    auto selection = std::make_unique<FakeSelection>(log);
    selection->published = {SelectionSource::Outcome::Text, published};
    return {std::move(selection),
            std::make_unique<FakeClipboard>(log),
            std::make_unique<FakeKeys>(log),
            std::make_unique<FakeKeyboard>(),
            std::make_unique<FakeFocusedWindow>(),
            log.Pause(),
            std::move(showError)};
}
