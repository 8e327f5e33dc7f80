/*
 * Compares pressed keys with a keymap compiled from the configured XKB names to find the layout
 * being typed with. The constructor splits the names into candidate lists, compiles the keymap and
 * hooks into the application's events; key presses then reach Observe, which moves m_active.
 * ActiveLayoutName reads that index, so a position has to mean the same layout in m_layouts,
 * m_variants and the keymap.
 */
#include "platform/wayland/WaylandKeyboardLayout.h"

#include <xkbcommon/xkbcommon.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>

#include "platform/WindowSystems.h"

namespace {

// The key has to open its line, so a commented-out "#XKBLAYOUT=..." is passed over. The first
// match counts, and without one captured(1) is empty: XKBLAYOUT="us,ro" gives us,ro, an absent key
// gives an empty string.
QString SystemSetting(const QByteArray& file, const char* key) {
    const QRegularExpression line(
        QStringLiteral("^\\s*%1\\s*=\\s*\"?([^\"\\n]*)\"?\\s*$").arg(QLatin1String(key)),
        QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(file)).captured(1).trimmed();
}

}  // namespace

XkbNames ConfiguredXkbNames(const QString& systemKeyboardFile) {
    // The layout variable alone decides: once it is set, the file is not read even for siblings
    // that are unset.
    if (!qEnvironmentVariableIsEmpty("XKB_DEFAULT_LAYOUT")) {
        return {qEnvironmentVariable("XKB_DEFAULT_MODEL"),
                qEnvironmentVariable("XKB_DEFAULT_LAYOUT"),
                qEnvironmentVariable("XKB_DEFAULT_VARIANT"),
                qEnvironmentVariable("XKB_DEFAULT_OPTIONS")};
    }
    QFile file(systemKeyboardFile);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = file.read(64 * 1024);
    return {SystemSetting(text, "XKBMODEL"), SystemSetting(text, "XKBLAYOUT"),
            SystemSetting(text, "XKBVARIANT"), SystemSetting(text, "XKBOPTIONS")};
}

WaylandKeyboardLayout::WaylandKeyboardLayout(const XkbNames& names)
    : m_layouts(names.layout.split(u',')),
      m_variants(names.variant.split(u',')),
      m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref),
      m_keymap(nullptr, &xkb_keymap_unref) {
    for (QString& layout : m_layouts) layout = layout.trimmed();
    for (QString& variant : m_variants) variant = variant.trimmed();
    // Splitting an empty string leaves one empty entry, which ActiveLayoutName would take for a
    // sole candidate.
    if (names.layout.trimmed().isEmpty()) m_layouts.clear();
    if (m_context && !m_layouts.isEmpty()) {
        // The rules hold bare pointers into these arrays, which therefore have to outlive the
        // compile call.
        const QByteArray model = names.model.toUtf8(), layout = names.layout.toUtf8(),
                         variant = names.variant.toUtf8(), options = names.options.toUtf8();
        const xkb_rule_names rules{nullptr, model.constData(), layout.constData(),
                                   variant.constData(), options.constData()};
        m_keymap.reset(
            xkb_keymap_new_from_names(m_context.get(), &rules, XKB_KEYMAP_COMPILE_NO_FLAGS));
    }
    if (QCoreApplication* application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
}

WaylandKeyboardLayout::~WaylandKeyboardLayout() = default;

QString WaylandKeyboardLayout::ActiveLayoutName() {
    int layout = m_active;
    // A sole candidate needs no key press as proof.
    if (layout < 0 && m_layouts.size() == 1) layout = 0;
    if (layout < 0 || layout >= m_layouts.size()) return {};
    return LayoutIdentifier(m_layouts[layout], m_variants.value(layout));
}

bool WaylandKeyboardLayout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        Observe(key->nativeScanCode(), key->nativeVirtualKey());
    }
    return QObject::eventFilter(watched, event);
}

void WaylandKeyboardLayout::Observe(quint32 keycode, quint32 keysym) {
    // Zero means the event carries no native key data to compare.
    if (!m_keymap || keycode == 0 || keysym == 0) return;
    // The layout in use keeps the say while it still explains the key: a key that types the
    // same in several layouts tells nothing.
    if (m_active >= 0 && Gives(m_active, keycode, keysym)) return;
    const int layouts = static_cast<int>(xkb_keymap_num_layouts(m_keymap.get()));
    // With "us,de" and us active, the key that gives y in us arrives as z: us does not explain it,
    // de at index 1 does and becomes active. When no layout fits, m_active stays as it was.
    for (int layout = 0; layout < layouts; ++layout) {
        if (Gives(layout, keycode, keysym)) {
            m_active = layout;
            return;
        }
    }
}

bool WaylandKeyboardLayout::Gives(int layout, quint32 keycode, quint32 keysym) const {
    const auto index = static_cast<xkb_layout_index_t>(layout);
    const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(m_keymap.get(), keycode, index);
    // The modifiers are not known here, so a match on any shift level counts: both y and Y fit the
    // same key.
    for (xkb_level_index_t level = 0; level < levels; ++level) {
        const xkb_keysym_t* symbols = nullptr;
        const int count =
            xkb_keymap_key_get_syms_by_level(m_keymap.get(), keycode, index, level, &symbols);
        for (int i = 0; i < count; ++i) {
            if (symbols[i] == keysym) return true;
        }
    }
    return false;
}

std::unique_ptr<KeyboardLayout> CreateWaylandKeyboardLayout() {
    return std::make_unique<WaylandKeyboardLayout>(ConfiguredXkbNames());
}
