#include "platform/x11/X11Clipboard.h"

#include <xcb/xcb.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdlib>
#include <memory>

#include "platform/x11/ClipboardPlumbing.h"

namespace {

// Qt learns of another program taking the clipboard only through XFixes.
bool HasXFixes() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return false;
    xcb_connection_t* connection = x11->connection();
    static constexpr char kName[] = "XFIXES";
    std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
        xcb_query_extension_reply(
            connection, xcb_query_extension(connection, sizeof kName - 1, kName), nullptr),
        &std::free);
    return reply && reply->present;
}

}  // namespace

X11Clipboard::X11Clipboard() : m_ownerChangesVisible(HasXFixes()) {
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode m) {
        if (m == QClipboard::Clipboard) ++m_changes;
    });
}

std::optional<QString> X11Clipboard::Snapshot(QList<ClipboardFormat>& formats) {
    formats.clear();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (data == nullptr) return QStringLiteral("The clipboard cannot be read.");
    const QStringList names = data->formats();
    for (const QString& name : names) {
        if (x11::IsClipboardPlumbing(name)) continue;
        QByteArray bytes = data->data(name);
        // An owner that does not answer in time gives nothing; such a format cannot be kept.
        if (!bytes.isEmpty()) formats.append({name, std::move(bytes)});
    }
    return std::nullopt;
}

std::optional<QString> X11Clipboard::Clear() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    if (clipboard->ownsClipboard()) return QStringLiteral("The clipboard could not be emptied.");
    return std::nullopt;
}

std::optional<QString> X11Clipboard::Restore(const QList<ClipboardFormat>& formats) {
    auto* data = new QMimeData;
    for (const ClipboardFormat& format : formats) data->setData(format.name, format.data);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data, QClipboard::Clipboard);  // the clipboard owns it now
    if (!clipboard->ownsClipboard()) {
        return QStringLiteral("The X server did not let VELTA own the clipboard.");
    }
    return std::nullopt;
}

QString X11Clipboard::Text() { return QGuiApplication::clipboard()->text(QClipboard::Clipboard); }

std::uint64_t X11Clipboard::ChangeCount() const {
    // Without XFixes a change cannot be seen, so every look counts as one.
    return m_ownerChangesVisible ? m_changes : ++m_blindCount;
}
