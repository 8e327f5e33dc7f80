#include "hotkey/SettingsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <optional>

#include "hotkey/HotkeyMessage.h"
#include "hotkey/HotkeyOwner.h"
#include "hotkey/MainWindowAccess.h"
#include "hotkey/VirtualKey.h"
#include "settings/IniFile.h"
#include "widgets/FlatFrameStyle.h"

namespace {

const QString kShortcut = QStringLiteral("shortcut");
const QColor kFrameColour(48, 159, 214);

QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}

QCheckBox* ModifierBox(const QString& name, const QString& caption, int left, QWidget* parent,
                       QStyle* style) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    // The design's widths were measured for a narrower dialog font than the desktop's.
    box->setGeometry(left, 16, std::max(57, box->sizeHint().width()), 17);
    box->setCursor(Qt::PointingHandCursor);
    box->setAttribute(Qt::WA_Hover);
    box->setStyle(style);
    return box;
}

QRadioButton* Radio(const QString& name, const QString& caption, int top, int width, int tag,
                    QWidget* parent) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    radio->setGeometry(8, top, std::max(width, radio->sizeHint().width()), 17);
    radio->setProperty("tag", tag);
    return radio;
}

QString BoolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// A screen reader announces the name, then the description.
void Describe(QWidget* widget, const QString& name, const QString& description) {
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
}

void DescribeModifier(QCheckBox* box, const QString& name) {
    Describe(
        box, name,
        QStringLiteral("Part of the hotkey: hold %1 with the key in the box below.").arg(name));
}

}  // namespace

SettingsWindow::SettingsWindow(MainWindowAccess& main, QWidget* parent)
    : SettingsWindow(main, SettingsFilePath(), parent) {}

SettingsWindow::SettingsWindow(MainWindowAccess& main, const QString& settingsPath, QWidget* parent)
    : SettingsWindow(main, CaptureServices::Default(), settingsPath, parent) {}

SettingsWindow::SettingsWindow(MainWindowAccess& main, CaptureServices services,
                               const QString& settingsPath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_main(main),
      m_settingsPath(settingsPath),
      m_capture(main, std::move(services), settingsPath),
      m_flatStyle(std::make_unique<FlatFrameStyle>(kFrameColour)),
      m_FormStorage1(*this, QStringLiteral("settings")) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Settings"));
    setAccessibleDescription(QStringLiteral(
        "The hotkey that translates a word selected in another program, and the spelling of "
        "Romanian headwords."));
    setFixedSize(297, 162);
    BuildControls();
    FormCreate();
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::BuildControls() {
    m_pageControl1 = new QTabWidget(this);
    m_pageControl1->setObjectName(QStringLiteral("PageControl1"));
    QFont dialogFont = QApplication::font();
    dialogFont.setPixelSize(13);
    m_pageControl1->setFont(dialogFont);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pageControl1);
    Describe(m_pageControl1, QStringLiteral("Settings pages"),
             QStringLiteral("Hot Key: the hotkey. Diacritice: the spelling of Romanian words."));
    // The tab bar reads out its current tab; each tab's description is its tooltip.

    m_tabSheet1 = new QWidget;
    m_tabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    m_pageControl1->addTab(m_tabSheet1, QStringLiteral("Hot Key"));
    m_pageControl1->setTabToolTip(
        0, QStringLiteral("The hotkey that translates the word selected in another program."));
    Describe(m_tabSheet1, QStringLiteral("Hot Key"),
             QStringLiteral("The hotkey that translates the word selected in another program."));
    m_groupBox2 = new QGroupBox(QStringLiteral(" Shortcut "), m_tabSheet1);
    m_groupBox2->setObjectName(QStringLiteral("GroupBox2"));
    m_groupBox2->setGeometry(0, 8, 289, 97);
    Describe(m_groupBox2, QStringLiteral("Shortcut"),
             QStringLiteral("The modifier keys and the key of the hotkey."));
    QStyle* flat = m_flatStyle.get();
    m_checkBox1 =
        ModifierBox(QStringLiteral("CheckBox1"), QStringLiteral("CTRL"), 8, m_groupBox2, flat);
    m_checkBox2 =
        ModifierBox(QStringLiteral("CheckBox2"), QStringLiteral("SHIFT"), 77, m_groupBox2, flat);
    m_checkBox3 =
        ModifierBox(QStringLiteral("CheckBox3"), QStringLiteral("ALT"), 146, m_groupBox2, flat);
    m_checkBox4 =
        ModifierBox(QStringLiteral("CheckBox4"), QStringLiteral("WIN"), 216, m_groupBox2, flat);
    DescribeModifier(m_checkBox1, QStringLiteral("Ctrl"));
    DescribeModifier(m_checkBox2, QStringLiteral("Shift"));
    DescribeModifier(m_checkBox3, QStringLiteral("Alt"));
    DescribeModifier(m_checkBox4, QStringLiteral("Windows key"));
    m_label1 = new QLabel(QStringLiteral("+"), m_groupBox2);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->move(136, 42);
    Describe(m_label1, QStringLiteral("plus"),
             QStringLiteral("The checked keys are held together with the key below."));
    m_edit1 = new QLineEdit(m_groupBox2);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setGeometry(99, 57, 81, 24);
    m_edit1->setMaxLength(1);
    m_edit1->setAlignment(Qt::AlignCenter);
    m_edit1->setFont(Bold(m_edit1->font()));
    m_edit1->setAttribute(Qt::WA_Hover);
    m_edit1->setStyle(flat);
    Describe(m_edit1, QStringLiteral("Hotkey key"),
             QStringLiteral("One character: the key pressed together with the checked keys."));
    m_setBtn = new QPushButton(QStringLiteral("Set"), m_groupBox2);
    m_setBtn->setObjectName(QStringLiteral("SetBtn"));
    m_setBtn->setGeometry(200, 56, 73, 25);
    m_setBtn->setFont(Bold(m_setBtn->font()));
    Describe(m_setBtn, QStringLiteral("Set hotkey"),
             QStringLiteral("Saves the hotkey, puts it into use and closes the window."));
    connect(m_setBtn, &QPushButton::clicked, this, &SettingsWindow::SetBtnClick);

    m_tabSheet2 = new QWidget;
    m_tabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    m_pageControl1->addTab(m_tabSheet2, QStringLiteral("Diacritice"));
    m_pageControl1->setTabToolTip(1, QStringLiteral("The spelling of Romanian headwords."));
    Describe(m_tabSheet2, QStringLiteral("Diacritice"),
             QStringLiteral("The spelling of Romanian headwords."));
    m_groupBox1 = new QGroupBox(QStringLiteral(" Alegeti listingul potrivit "), m_tabSheet2);
    m_groupBox1->setObjectName(QStringLiteral("GroupBox1"));
    m_groupBox1->setGeometry(0, 8, 289, 97);
    Describe(m_groupBox1, QStringLiteral("Choose the listing"),
             QStringLiteral("How the word list spells Romanian headwords."));
    m_rbN =
        Radio(QStringLiteral("rbN"), QStringLiteral("fara diacritice"), 24, 113, 1, m_groupBox1);
    m_rbI = Radio(QStringLiteral("rbI"), QStringLiteral(u"utilizeaza \"î\" din \"i\" "), 48, 137, 2,
                  m_groupBox1);
    m_rbA = Radio(QStringLiteral("rbA"), QStringLiteral(u"utilizează \"â\" din \"a\""), 72, 137, 3,
                  m_groupBox1);
    m_rbI->setChecked(true);
    Describe(m_rbN, QStringLiteral("Without diacritics"),
             QStringLiteral("Romanian headwords are listed without diacritical marks."));
    Describe(m_rbI, QStringLiteral(u"With î from i"),
             QStringLiteral(u"Romanian headwords are spelled with î inside words."));
    Describe(m_rbA, QStringLiteral(u"With â from a"),
             QStringLiteral(u"Romanian headwords are spelled with â inside words."));
    m_button1 = new QPushButton(QStringLiteral("Set"), m_groupBox1);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->setGeometry(200, 42, 73, 25);
    m_button1->setFont(Bold(m_button1->font()));
    Describe(m_button1, QStringLiteral("Set spelling"),
             QStringLiteral("Lists the words in the chosen spelling and closes the window."));
    connect(m_button1, &QPushButton::clicked, this, &SettingsWindow::Button1Click);

    m_pageControl1->setCurrentWidget(m_tabSheet2);

    auto radioProperty = [](const QString& name, QRadioButton* radio) {
        return FormPlacementStorage::Property{name,
                                              [radio] { return BoolText(radio->isChecked()); },
                                              [radio](const QString& value) {
                                                  // Only the checked one is applied: its group
                                                  // unchecks the others.
                                                  if (value.toInt() != 0) radio->setChecked(true);
                                              }};
    };
    m_FormStorage1.AddProperty(radioProperty(QStringLiteral("rbA.Checked"), m_rbA));
    m_FormStorage1.AddProperty(radioProperty(QStringLiteral("rbI.Checked"), m_rbI));
    m_FormStorage1.AddProperty(radioProperty(QStringLiteral("rbN.Checked"), m_rbN));
    m_FormStorage1.AddProperty({QStringLiteral("PageControl1.ActivePage"),
                                [this] { return m_pageControl1->currentWidget()->objectName(); },
                                [this](const QString& value) {
                                    if (auto* page = m_pageControl1->findChild<QWidget*>(value)) {
                                        if (m_pageControl1->indexOf(page) >= 0)
                                            m_pageControl1->setCurrentWidget(page);
                                    }
                                }});
    m_FormStorage1.AddProperty({QStringLiteral("PageControl1.TabIndex"),
                                [this] { return QString::number(m_pageControl1->currentIndex()); },
                                [this](const QString& value) {
                                    bool ok = false;
                                    const int index = value.toInt(&ok);
                                    if (ok && index >= 0 && index < m_pageControl1->count()) {
                                        m_pageControl1->setCurrentIndex(index);
                                    }
                                }});
}

void SettingsWindow::FormCreate() {
    m_FormStorage1.SetIniFileName(m_settingsPath);
    m_FormStorage1.SetActive(true);
    const IniFile ini(m_settingsPath);
    m_checkBox1->setChecked(ini.ReadBool(kShortcut, QStringLiteral("ctrl"), false));
    m_checkBox2->setChecked(ini.ReadBool(kShortcut, QStringLiteral("shift"), false));
    m_checkBox3->setChecked(ini.ReadBool(kShortcut, QStringLiteral("alt"), false));
    m_checkBox4->setChecked(ini.ReadBool(kShortcut, QStringLiteral("win"), false));
    m_edit1->setText(ini.ReadString(kShortcut, QStringLiteral("dispkey"), QString()));
}

void SettingsWindow::SetBtnClick() {
    {
        // A settings file that cannot be written throws at the first write: nothing further
        // is stored, no registration is asked for and the window stays open.
        IniFile ini(m_settingsPath);
        ini.WriteBool(kShortcut, QStringLiteral("ctrl"), m_checkBox1->isChecked());
        ini.WriteBool(kShortcut, QStringLiteral("shift"), m_checkBox2->isChecked());
        ini.WriteBool(kShortcut, QStringLiteral("alt"), m_checkBox3->isChecked());
        ini.WriteBool(kShortcut, QStringLiteral("win"), m_checkBox4->isChecked());
        ini.WriteInteger(kShortcut, QStringLiteral("key"),
                         static_cast<int>(vk::KeyCodeForText(m_edit1->text())));
        ini.WriteString(kShortcut, QStringLiteral("dispkey"), m_edit1->text());
    }
    if (HotkeyOwner* owner = FindHotkeyOwner()) owner->RequestReregistration();
    close();
}

void SettingsWindow::Button1Click() {
    std::optional<Spelling> spelling;
    if (m_rbA->isChecked()) spelling = Spelling::WithA;
    if (m_rbI->isChecked()) spelling = Spelling::WithI;
    if (m_rbN->isChecked()) spelling = Spelling::WithoutDiacritics;
    // None is checked only after a damaged stored placement; the spelling then stays.
    if (spelling) m_main.ApplySpellingVariant(*spelling);
    close();
}

void SettingsWindow::SetHotkeyOwner(HotkeyOwner* owner) { m_hotkeyOwner = owner; }

HotkeyOwner* SettingsWindow::FindHotkeyOwner() const {
    if (m_hotkeyOwner) return m_hotkeyOwner;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* owner = qobject_cast<HotkeyOwner*>(window)) return owner;
    }
    return nullptr;
}

bool SettingsWindow::event(QEvent* event) {
    if (event->type() == HotkeyMessage::Type()) {
        CaptureSelection();
        return true;
    }
    return QWidget::event(event);
}

void SettingsWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        m_FormStorage1.RestoreFormPlacement();
        TabIntoCheckedSpelling();
    }
    QWidget::showEvent(event);
}

void SettingsWindow::TabIntoCheckedSpelling() {
    // The group is one Tab stop, where the arrow keys choose; Qt enters it at the button
    // focused last, so at first at its top one, whatever is checked.
    const std::array<QRadioButton*, 3> radios{m_rbN, m_rbI, m_rbA};
    const bool anyChecked =
        std::any_of(radios.begin(), radios.end(), [](QRadioButton* r) { return r->isChecked(); });
    for (QRadioButton* radio : radios) {
        radio->setFocusPolicy(!anyChecked || radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void SettingsWindow::closeEvent(QCloseEvent* event) {
    // Closing a window that is not shown (a "Set" run by code) is no close of the user's.
    if (isVisible()) m_FormStorage1.SaveFormPlacement();
    QWidget::closeEvent(event);
}
