#include "widgets/FormPlacementStorage.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <limits>

#include "settings/IniFile.h"

namespace {

const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kState = QStringLiteral("WindowState");
const QString kActiveControl = QStringLiteral("ActiveControl");
constexpr int kAbsent = std::numeric_limits<int>::min();

enum StoredState { kNormal = 0, kMinimized = 1, kMaximized = 2 };

}  // namespace

FormPlacementStorage::FormPlacementStorage(QWidget& form, QString section)
    : m_form(form), m_section(std::move(section)) {}

FormPlacementStorage::~FormPlacementStorage() {
    if (!m_unsavedShow) return;
    try {
        SaveFormPlacement();
    } catch (const std::exception&) {
        // Nothing can be reported while the window goes away; the last stored placement stays.
    }
}

void FormPlacementStorage::RestoreFormPlacement() {
    if (!m_active) return;
    m_unsavedShow = true;
    const IniFile ini(m_path);
    const int left = ini.ReadInteger(m_section, kLeft, kAbsent);
    const int top = ini.ReadInteger(m_section, kTop, kAbsent);
    // The client area's place is kept, not the frame's: before the first show the window
    // manager's frame is not known yet, so a frame position could not be brought back exactly.
    QRect client(QPoint(), m_form.size());
    if (left != kAbsent && top != kAbsent) {
        client.moveTopLeft(QPoint(left, top));
        m_form.setGeometry(client);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        client.moveCenter(screen->availableGeometry().center());
        m_form.setGeometry(client);
    }
    // A window shown by its menu command is there to be seen, so a stored minimized state is
    // not brought back.
    m_form.setWindowState(ini.ReadInteger(m_section, kState, kNormal) == kMaximized
                              ? Qt::WindowMaximized
                              : Qt::WindowNoState);
    for (const Property& property : m_properties) {
        const QString value = ini.ReadString(m_section, property.name, QString());
        if (!value.isEmpty()) property.apply(value);
    }
    const QString active = ini.ReadString(m_section, kActiveControl, QString());
    if (!active.isEmpty()) {
        if (auto* control = m_form.findChild<QWidget*>(active)) control->setFocus();
    }
}

void FormPlacementStorage::SaveFormPlacement() {
    if (!m_active) return;
    IniFile ini(m_path);
    const Qt::WindowStates state = m_form.windowState();
    ini.WriteInteger(m_section, kState,
                     state & Qt::WindowMinimized   ? kMinimized
                     : state & Qt::WindowMaximized ? kMaximized
                                                   : kNormal);
    ini.WriteInteger(m_section, kLeft, m_form.geometry().left());
    ini.WriteInteger(m_section, kTop, m_form.geometry().top());
    const QWidget* focused = m_form.focusWidget();
    ini.WriteString(m_section, kActiveControl, focused ? focused->objectName() : QString());
    for (const Property& property : m_properties) {
        ini.WriteString(m_section, property.name, property.read());
    }
    m_unsavedShow = false;
}
