#include "mainwindow/AboveAllSwitch.h"

#include <QAction>
#include <QDir>
#include <QToolButton>
#include <stdexcept>
#include <utility>

#include "mainwindow/MenuPictures.h"
#include "mainwindow/TranslationPane.h"
#include "platform/WindowStacking.h"

AboveAllSwitch::AboveAllSwitch(QWidget& window, QAction& item, QToolButton& button,
                               QString workingFolder)
    : m_window(window),
      m_item(item),
      m_button(button),
      m_workingFolder(std::move(workingFolder)),
      m_stacking(CreateWindowStacking()) {
    if (const QString why = m_stacking->UnsupportedReason(); !why.isEmpty()) {
        m_item.setEnabled(false);
        m_item.setToolTip(why);
        m_button.setEnabled(false);
        m_button.setToolTip(why);
    }
}

AboveAllSwitch::~AboveAllSwitch() = default;

void AboveAllSwitch::Toggle(TranslationPane& pane, bool fromItem) {
    // The check mark is the handler's to set, as the button's look is.
    if (fromItem) m_item.setChecked(!m_item.isChecked());
    // Both controls have flipped themselves by now; they follow the windows only once those
    // did.
    const bool on = !m_item.isChecked();
    m_button.setChecked(!on);
    const QString name =
        on ? QStringLiteral("img/above_down.bmp") : QStringLiteral("img/above_up.bmp");
    const QString path = QDir(m_workingFolder).filePath(name);
    const QPixmap picture(path);
    if (picture.isNull()) {
        throw std::runtime_error("Cannot open file \"" + path.toStdString() + '"');
    }
    m_stacking->SetAbove(m_window, on);
    pane.SetStayOnTop(on);
    m_item.setChecked(on);
    m_button.setChecked(on);
    m_button.setIcon(QIcon(picture));
    // Checked, the item shows the style's check mark, which a picture would replace by a
    // faint frame around itself.
    m_item.setIcon(on ? QIcon() : MenuPictures::Picture(MenuPictures::AboveOff));
}
