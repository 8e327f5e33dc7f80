#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// Keeps a window's state and position, the control that had the focus and a few named
// properties in one section of the settings file: restored at each show, saved at each close,
// and saved at destruction only when shown and not saved since. Off until switched on.
class FormPlacementStorage {
  public:
    struct Property {
        QString name;
        std::function<QString()> read;
        std::function<void(const QString&)> apply;
    };

    FormPlacementStorage(QWidget& form, QString section);
    ~FormPlacementStorage();

    void SetIniFileName(const QString& path) { m_path = path; }
    void SetActive(bool active) { m_active = active; }
    void AddProperty(Property property) { m_properties.append(std::move(property)); }

    // Call from the window's show and close events. A write that fails throws IniWriteError.
    void RestoreFormPlacement();
    void SaveFormPlacement();

  private:
    QWidget& m_form;
    QString m_section;
    QString m_path;
    bool m_active = false;
    bool m_unsavedShow = false;
    QList<Property> m_properties;
};
