#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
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

    // The hotkey owner that "Set" asks to register anew. Without one, the program's own
    // HotkeyOwner is looked up when needed.
    void SetHotkeyOwner(HotkeyOwner* owner);

    void SetBtnClick();
    void Button1Click();
    // The hotkey message's handler (its parameters are not looked at).
    void CaptureSelection() { m_capture.CaptureSelection(); }
    SelectionCapture& Capture() { return m_capture; }

    QTabWidget* PageControl1() const { return m_pageControl1; }
    QWidget* TabSheet1() const { return m_tabSheet1; }
    QWidget* TabSheet2() const { return m_tabSheet2; }
    QCheckBox* CheckBox1() const { return m_checkBox1; }
    QCheckBox* CheckBox2() const { return m_checkBox2; }
    QCheckBox* CheckBox3() const { return m_checkBox3; }
    QCheckBox* CheckBox4() const { return m_checkBox4; }
    QLineEdit* Edit1() const { return m_edit1; }
    QPushButton* SetBtn() const { return m_setBtn; }
    QRadioButton* rbN() const { return m_rbN; }
    QRadioButton* rbI() const { return m_rbI; }
    QRadioButton* rbA() const { return m_rbA; }
    QPushButton* Button1() const { return m_button1; }

  protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildControls();
    void FormCreate();
    HotkeyOwner* FindHotkeyOwner() const;
    void TabIntoCheckedSpelling();

    MainWindowAccess& m_main;
    QString m_settingsPath;
    SelectionCapture m_capture;
    QPointer<HotkeyOwner> m_hotkeyOwner;
    std::unique_ptr<FlatFrameStyle> m_flatStyle;

    QTabWidget* m_pageControl1 = nullptr;
    QWidget* m_tabSheet1 = nullptr;
    QWidget* m_tabSheet2 = nullptr;
    QGroupBox* m_groupBox2 = nullptr;
    QCheckBox* m_checkBox1 = nullptr;
    QCheckBox* m_checkBox2 = nullptr;
    QCheckBox* m_checkBox3 = nullptr;
    QCheckBox* m_checkBox4 = nullptr;
    QLabel* m_label1 = nullptr;
    QLineEdit* m_edit1 = nullptr;
    QPushButton* m_setBtn = nullptr;
    QGroupBox* m_groupBox1 = nullptr;
    QRadioButton* m_rbN = nullptr;
    QRadioButton* m_rbI = nullptr;
    QRadioButton* m_rbA = nullptr;
    QPushButton* m_button1 = nullptr;

    // Declared last: its final save at destruction reads the controls above.
    FormPlacementStorage m_FormStorage1;
};
