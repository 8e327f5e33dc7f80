#pragma once

#include <QObject>

#include "platform/SystemClipboard.h"

// The X CLIPBOARD selection through Qt's clipboard, which speaks the selection protocol
// (large transfers included). Changes of owner are seen through XFixes.
class X11Clipboard final : public QObject, public SystemClipboard {
  public:
    X11Clipboard();

    std::optional<QString> Snapshot(QList<ClipboardFormat>& formats) override;
    std::optional<QString> Clear() override;
    std::optional<QString> Restore(const QList<ClipboardFormat>& formats) override;
    QString Text() override;
    std::uint64_t ChangeCount() const override;

  private:
    std::uint64_t m_changes = 0;
    bool m_ownerChangesVisible;
    mutable std::uint64_t m_blindCount = 0;
};
