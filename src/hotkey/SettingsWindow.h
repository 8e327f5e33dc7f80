#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "hotkey/SelectionCapture.h"
#include "widgets/FormPlacementStorage.h"

class FlatFrameStyle;
class MainWindowAccess;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class HotkeyOwner;
class HotkeyRoutePanel;

// The Settings window: the hotkey ("Hot Key" tab) and the spelling of Romanian headwords
// ("Diacritice" tab). Created hidden at start and kept until the end; closing only hides it.
// Its caption "Settings" is how the hotkey owner finds it, and its hotkey message runs the
// capture of the selected text.
class SettingsWindow : public QWidget {
    Q_OBJECT

  public:
    // The settings file "velta.ini" beside the program, the real clipboard and keyboard.
    explicit SettingsWindow(MainWindowAccess& main, QWidget* parent = nullptr);
    SettingsWindow(MainWindowAccess& main, const QString& settingsPath, QWidget* parent = nullptr);
    SettingsWindow(MainWindowAccess& main, CaptureServices services, const QString& settingsPath,
                   QWidget* parent = nullptr);
    ~SettingsWindow() override;

    // The hotkey owner that "Set" asks to register anew; without one "Set" only stores.
    void SetHotkeyOwner(HotkeyOwner* owner);

    // Stores the hotkey and puts it into use. Without a key it refuses and says why; when
    // the new combination cannot be registered, the previous one stays in use and stored.
    void SaveHotkey();
    // Why the key box refused what was typed or set last; empty when it never did.
    void ApplySpelling();
    // The Hot Key tab's "copy path" box: stored at once, and in use from the next capture.
    void StoreCopyPath(bool allowed);
    // The hotkey message's handler (its parameters are not looked at).
    QString CaptureSelection() { return m_capture.CaptureSelection(); }
    // What a hotkey message runs instead of CaptureSelection alone: the capture and what
    // shows its result where the window cannot come forward.
    void SetHotkeyCapture(std::function<void()> capture) { m_hotkeyCapture = std::move(capture); }

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void BuildCopyPathControls();
    void LoadHotkey();
    // Keeps out of the key box a character no key can register.
    void CheckTypedKey(const QString& text);
    void RefuseKey(const QString& reason);
    void TabIntoCheckedSpelling();
    // The route panel from the hotkey owner's route and a fresh look at the desktop.
    void ShowHotkeyRoute();

    MainWindowAccess& m_main;
    QString m_settingsPath;
    SelectionCapture m_capture;
    std::function<void()> m_hotkeyCapture;
    QPointer<HotkeyOwner> m_hotkeyOwner;
    std::unique_ptr<FlatFrameStyle> m_flatStyle;

    QTabWidget* m_pages = nullptr;
    QWidget* m_hotkeyTab = nullptr;
    QWidget* m_spellingTab = nullptr;
    QGroupBox* m_shortcutGroup = nullptr;
    QCheckBox* m_ctrlBox = nullptr;
    QCheckBox* m_shiftBox = nullptr;
    QCheckBox* m_altBox = nullptr;
    QCheckBox* m_winBox = nullptr;
    QLabel* m_plusLabel = nullptr;
    QLineEdit* m_keyBox = nullptr;
    QPushButton* m_setHotkeyButton = nullptr;
    QCheckBox* m_copyPathBox = nullptr;
    QLabel* m_copyPathNote = nullptr;
    HotkeyRoutePanel* m_routePanel = nullptr;
    QGroupBox* m_spellingGroup = nullptr;
    QRadioButton* m_noDiacriticsRadio = nullptr;
    QRadioButton* m_iSpellingRadio = nullptr;
    QRadioButton* m_aSpellingRadio = nullptr;
    QPushButton* m_setSpellingButton = nullptr;
    QString m_acceptedKey;

    // Declared last: its final save at destruction reads the controls above.
    FormPlacementStorage m_placement;
};
