#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

struct ClipboardFormat {
    QString name;
    QByteArray data;

    bool operator==(const ClipboardFormat&) const = default;
};

// The desktop's clipboard as a whole: every format with its bytes, taken and put back. Failures
// return the reason, for the user; success returns nullopt.
class SystemClipboard {
  public:
    virtual ~SystemClipboard() = default;

    // Every format the clipboard holds, with its bytes, in the order its owner lists them. The
    // window system's own negotiation targets are left out; a format whose data cannot be had
    // is left out too.
    virtual std::optional<QString> Snapshot(QList<ClipboardFormat>& formats) = 0;
    virtual std::optional<QString> Clear() = 0;
    // Puts the formats on the clipboard, replacing what it holds.
    virtual std::optional<QString> Restore(const QList<ClipboardFormat>& formats) = 0;
    // The text a paste would insert; empty when the clipboard holds none.
    virtual QString Text() = 0;
    // How many times the clipboard has changed hands so far, by events already processed.
    virtual std::uint64_t ChangeCount() const = 0;
};
