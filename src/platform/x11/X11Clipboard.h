#pragma once

#include <QByteArray>
#include <optional>

#include "platform/SystemClipboard.h"
#include "platform/x11/ClipboardKeeper.h"
#include "platform/x11/OffThread.h"
#include "platform/x11/SelectionText.h"

// The X CLIPBOARD selection at the level of the selection protocol: read target for target on
// a connection of our own, put back by our clipboard keeper, handed to a clipboard manager at
// the end. Qt's clipboard is never asked: it merges and rebuilds the text targets.
class X11Clipboard final : public SystemClipboard {
  public:
    explicit X11Clipboard(QByteArray displayName);
    ~X11Clipboard() override;

    ClipboardSnapshot Save(std::chrono::milliseconds budget) override;
    std::optional<QString> Restore(const ClipboardSnapshot& snapshot) override;
    std::uint64_t ChangeCount() override { return m_keeper.Changes(); }
    bool WaitForChange(std::uint64_t count, std::chrono::milliseconds limit) override;
    std::optional<QString> Text(std::chrono::milliseconds limit) override;
    void UndoLateCopy(const ClipboardSnapshot& snapshot, std::uint64_t window,
                      std::chrono::milliseconds limit) override;

  private:
    // A copy asked for and not come in time, watched for a while.
    struct LateCopy {
        ClipboardSnapshot saved;
        xcb_window_t copier;
        x11::Clock::time_point until;
    };

    void OwnerChanged(xcb_window_t owner);

    QByteArray m_displayName;
    x11::ClipboardKeeper m_keeper;
    x11::SelectionTextReader m_copiedText;
    x11::OffThread m_saveThread;
    std::optional<LateCopy> m_lateCopy;
};
