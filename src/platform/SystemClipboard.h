#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/SecureBytes.h"

// One target of a clipboard exactly as its owner gave it: the target's name, the type it was
// delivered as, its format (8, 16 or 32 bits per item) and its bytes.
struct ClipboardTarget {
    QString name;
    QString type;
    int format = 8;
    SecureBytes data;

    bool operator==(const ClipboardTarget&) const = default;
};

// What the clipboard held at one moment.
struct ClipboardSnapshot {
    // False when no program owned the clipboard.
    bool hadOwner = false;
    // In the order the owner listed them; the selection protocol's own targets left out.
    QList<ClipboardTarget> targets;
    // The targets the owner listed but did not deliver in time: the owner was slow, or ended.
    // A snapshot that misses any is not all that was there.
    QStringList missing;
    // The owner marked the clipboard as a secret (a password manager's): nothing else of it
    // was read, and it is never kept.
    bool secret = false;
    // Every name the owner listed, the protocol's own included, in its order; those it refused
    // are listed and refused again when the snapshot is put back.
    QStringList listed;

    bool IsComplete() const { return missing.isEmpty() && !secret; }
};

// The desktop's clipboard, taken and put back exactly. Every wait keeps this program's events
// flowing.
class SystemClipboard {
  public:
    virtual ~SystemClipboard() = default;

    // Reads every target the clipboard offers, within `budget` in all.
    virtual ClipboardSnapshot Save(std::chrono::milliseconds budget) = 0;
    // Puts a saved clipboard back: this program owns it and answers for it until another
    // program takes the clipboard. A snapshot without owner leaves the clipboard without one.
    // Returns why it could not, for the user.
    virtual std::optional<QString> Restore(const ClipboardSnapshot& snapshot) = 0;
    // How many times the clipboard has changed hands so far.
    virtual std::uint64_t ChangeCount() = 0;
    // Waits until the clipboard has changed hands since `count` was read, at most `limit`;
    // true when it has.
    virtual bool WaitForChange(std::uint64_t count, std::chrono::milliseconds limit) = 0;
    // The clipboard's text; nullopt when it offers none within `limit`, or it is a secret.
    virtual std::optional<QString> Text(std::chrono::milliseconds limit) = 0;
    // For `limit` from now: when the program that owns `window` takes the clipboard after all
    // (a copy that came too late), puts `snapshot` back. A change of hands to anyone else, and
    // the next Save or Restore, end the watch.
    virtual void UndoLateCopy(const ClipboardSnapshot& snapshot, std::uint64_t window,
                              std::chrono::milliseconds limit) = 0;
};
