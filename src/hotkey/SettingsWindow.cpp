/*
 * Lets the user choose the hotkey, the copy permission and the spelling of headwords, and turns
 * the hotkey's message into a capture. Construction builds the controls first and then loads the
 * settings into them. "Set" for the hotkey writes the file before the owner registers from it, and
 * puts the old values back on a refusal; "Set" for the spelling goes to the main window. When the
 * program shows the window, the route panel and the size are brought up to date before the
 * placement is restored.
 */
#include "hotkey/SettingsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <optional>

#include "hotkey/HotkeyMessage.h"
#include "hotkey/HotkeyOwner.h"
#include "hotkey/HotkeyRoutePanel.h"
#include "hotkey/HotkeySettings.h"
#include "hotkey/MainWindowAccess.h"
#include "hotkey/UntypedKeyRefusal.h"
#include "hotkey/VirtualKey.h"
#include "platform/DesktopDiagnosis.h"
#include "settings/SettingsPath.h"
#include "widgets/CloseOnEscape.h"
#include "widgets/FlatFrameStyle.h"
#include "widgets/UserMessages.h"

namespace {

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
    // Makes Qt repaint the box when the mouse enters or leaves, so that a style can draw the two
    // states differently.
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

// The form in which the radio buttons' states are stored; the placement's setters read it back
// with toInt().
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

// The two shorter constructors each fill in one default, here the settings path and below the
// capture's services, and delegate to the third, which does the work.
SettingsWindow::SettingsWindow(MainWindowAccess& main, QWidget* parent)
    : SettingsWindow(main, SettingsFilePath(), parent) {}

SettingsWindow::SettingsWindow(MainWindowAccess& main, const QString& settingsPath, QWidget* parent)
    : SettingsWindow(main, CaptureServices::Default(), settingsPath, parent) {}

// CustomizeWindowHint turns off the default title bar controls, so only the listed ones are asked
// for. Maximize is not among them, in keeping with the fixed size set below.
SettingsWindow::SettingsWindow(MainWindowAccess& main, CaptureServices services,
                               const QString& settingsPath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_main(main),
      m_settingsPath(settingsPath),
      m_capture(main, std::move(services)),
      m_flatStyle(std::make_unique<FlatFrameStyle>(kFrameColour)),
      m_placement(*this, QStringLiteral("settings")) {
    setObjectName(QStringLiteral("settingsWindow"));
    // The hotkey's owner finds this window by its caption, so another title would cut it off from
    // the presses.
    setWindowTitle(QStringLiteral("Settings"));
    setAccessibleDescription(QStringLiteral(
        "The hotkey that translates a word selected in another program, and the spelling of "
        "Romanian headwords."));
    // The size until the first showing; ShowHotkeyRoute then sets the height the route panel
    // needs.
    setFixedSize(297, 162);
    BuildControls();
    CloseOnEscape(*this);
    LoadHotkey();
}

// Defined here, where the types the members hold are complete, as a unique_ptr needs in order to
// delete its object.
SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::BuildControls() {
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    QFont dialogFont = QApplication::font();
    // Set in pixels because the controls below are placed in pixels, and set on the tab widget so
    // that the pages inherit it.
    dialogFont.setPixelSize(13);
    m_pages->setFont(dialogFont);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    Describe(m_pages, QStringLiteral("Settings pages"),
             QStringLiteral("Hot Key: the hotkey. Diacritice: the spelling of Romanian words."));
    // The tab bar reads out its current tab; each tab's description is its tooltip.

    m_hotkeyTab = new QWidget;
    // The placement stores the current page by this object name and looks it up again, so renaming
    // a page loses the stored choice.
    m_hotkeyTab->setObjectName(QStringLiteral("TabSheet1"));
    // Pages are numbered in the order they are added; the tips' indexes 0 and 1 and the stored tab
    // index depend on it.
    m_pages->addTab(m_hotkeyTab, QStringLiteral("Hot Key"));
    m_pages->setTabToolTip(
        0, QStringLiteral("The hotkey that translates the word selected in another program."));
    Describe(m_hotkeyTab, QStringLiteral("Hot Key"),
             QStringLiteral("The hotkey that translates the word selected in another program."));
    m_shortcutGroup = new QGroupBox(QStringLiteral(" Shortcut "), m_hotkeyTab);
    m_shortcutGroup->setObjectName(QStringLiteral("shortcutGroup"));
    m_shortcutGroup->setGeometry(0, 8, 289, 97);
    Describe(m_shortcutGroup, QStringLiteral("Shortcut"),
             QStringLiteral("The modifier keys and the key of the hotkey."));
    // QWidget::setStyle takes no ownership: the style stays with m_flatStyle and is shared by the
    // modifier boxes and the key box.
    QStyle* flat = m_flatStyle.get();
    m_ctrlBox =
        ModifierBox(QStringLiteral("CheckBox1"), QStringLiteral("CTRL"), 8, m_shortcutGroup, flat);
    m_shiftBox = ModifierBox(QStringLiteral("CheckBox2"), QStringLiteral("SHIFT"), 77,
                             m_shortcutGroup, flat);
    m_altBox =
        ModifierBox(QStringLiteral("CheckBox3"), QStringLiteral("ALT"), 146, m_shortcutGroup, flat);
    m_winBox =
        ModifierBox(QStringLiteral("CheckBox4"), QStringLiteral("WIN"), 216, m_shortcutGroup, flat);
    DescribeModifier(m_ctrlBox, QStringLiteral("Ctrl"));
    DescribeModifier(m_shiftBox, QStringLiteral("Shift"));
    DescribeModifier(m_altBox, QStringLiteral("Alt"));
    DescribeModifier(m_winBox, QStringLiteral("Windows key"));
    m_plusLabel = new QLabel(QStringLiteral("+"), m_shortcutGroup);
    m_plusLabel->setObjectName(QStringLiteral("plusLabel"));
    m_plusLabel->move(136, 42);
    Describe(m_plusLabel, QStringLiteral("plus"),
             QStringLiteral("The checked keys are held together with the key below."));
    m_keyBox = new QLineEdit(m_shortcutGroup);
    m_keyBox->setObjectName(QStringLiteral("Edit1"));
    m_keyBox->setGeometry(99, 57, 81, 24);
    m_keyBox->setMaxLength(1);
    m_keyBox->setAlignment(Qt::AlignCenter);
    m_keyBox->setFont(Bold(m_keyBox->font()));
    m_keyBox->setAttribute(Qt::WA_Hover);
    m_keyBox->setStyle(flat);
    Describe(m_keyBox, QStringLiteral("Hotkey key"),
             QStringLiteral("One character: the key pressed together with the checked keys."));
    m_setHotkeyButton = new QPushButton(QStringLiteral("Set"), m_shortcutGroup);
    m_setHotkeyButton->setObjectName(QStringLiteral("SetBtn"));
    m_setHotkeyButton->setGeometry(200, 56, 73, 25);
    m_setHotkeyButton->setFont(Bold(m_setHotkeyButton->font()));
    Describe(m_setHotkeyButton, QStringLiteral("Set hotkey"),
             QStringLiteral("Saves the hotkey, puts it into use and closes the window."));
    // Writing the settings can throw, and Qt does not support exceptions that leave a slot, so the
    // call goes through GuardedSlot.
    connect(m_setHotkeyButton, &QPushButton::clicked, this, GuardedSlot([this] { SaveHotkey(); }));
    // textEdited reports only the user's edits, unlike textChanged. The setText calls in
    // LoadHotkey and CheckTypedKey therefore do not start the check.
    connect(m_keyBox, &QLineEdit::textEdited, this, &SettingsWindow::CheckTypedKey);
    // Has to run before the route panel is placed, which takes its position from the note made
    // here.
    BuildCopyPathControls();
    // A key that leaves the text unchanged emits no textEdited, so CheckTypedKey cannot turn it
    // down; its refusal arrives through this callback and is shown in the same way.
    new UntypedKeyRefusal(*m_keyBox, [this](const QString& key) {
        RefuseKey(QStringLiteral(u"“%1” cannot be a hotkey: it types no character. Type a "
                                 "letter A-Z, a digit, the space or a punctuation key.")
                      .arg(key));
    });
    m_routePanel = new HotkeyRoutePanel(m_hotkeyTab);
    // bottom() is the note's last pixel row, so 5 more leaves four free rows: a note at 127 with a
    // height of 51 ends at row 177, and the panel starts at 182.
    m_routePanel->move(0, m_copyPathNote->geometry().bottom() + 5);
    // The owner is looked up at the click, because it is set after construction and may be null;
    // the click then does nothing.
    connect(m_routePanel, &HotkeyRoutePanel::DesktopDialogRequested, this, [this] {
        if (m_hotkeyOwner) m_hotkeyOwner->OpenDesktopDialog();
    });

    m_spellingTab = new QWidget;
    m_spellingTab->setObjectName(QStringLiteral("TabSheet2"));
    m_pages->addTab(m_spellingTab, QStringLiteral("Diacritice"));
    m_pages->setTabToolTip(1, QStringLiteral("The spelling of Romanian headwords."));
    Describe(m_spellingTab, QStringLiteral("Diacritice"),
             QStringLiteral("The spelling of Romanian headwords."));
    m_spellingGroup = new QGroupBox(QStringLiteral(" Alegeti listingul potrivit "), m_spellingTab);
    m_spellingGroup->setObjectName(QStringLiteral("spellingGroup"));
    m_spellingGroup->setGeometry(0, 8, 289, 97);
    Describe(m_spellingGroup, QStringLiteral("Choose the listing"),
             QStringLiteral("How the word list spells Romanian headwords."));
    m_noDiacriticsRadio = Radio(QStringLiteral("rbN"), QStringLiteral("fara diacritice"), 24, 113,
                                1, m_spellingGroup);
    m_iSpellingRadio = Radio(QStringLiteral("rbI"), QStringLiteral(u"utilizeaza \"î\" din \"i\" "),
                             48, 137, 2, m_spellingGroup);
    m_aSpellingRadio = Radio(QStringLiteral("rbA"), QStringLiteral(u"utilizează \"â\" din \"a\""),
                             72, 137, 3, m_spellingGroup);
    // The choice when no spelling is stored; a stored one replaces it when the placement is
    // restored.
    m_iSpellingRadio->setChecked(true);
    Describe(m_noDiacriticsRadio, QStringLiteral("Without diacritics"),
             QStringLiteral("Romanian headwords are listed without diacritical marks."));
    Describe(m_iSpellingRadio, QStringLiteral(u"With î from i"),
             QStringLiteral(u"Romanian headwords are spelled with î inside words."));
    Describe(m_aSpellingRadio, QStringLiteral(u"With â from a"),
             QStringLiteral(u"Romanian headwords are spelled with â inside words."));
    m_setSpellingButton = new QPushButton(QStringLiteral("Set"), m_spellingGroup);
    m_setSpellingButton->setObjectName(QStringLiteral("Button1"));
    m_setSpellingButton->setGeometry(200, 42, 73, 25);
    m_setSpellingButton->setFont(Bold(m_setSpellingButton->font()));
    Describe(m_setSpellingButton, QStringLiteral("Set spelling"),
             QStringLiteral("Lists the words in the chosen spelling and closes the window."));
    connect(m_setSpellingButton, &QPushButton::clicked, this,
            GuardedSlot([this] { ApplySpelling(); }));

    // Likewise only the page to begin with, until the placement names another.
    m_pages->setCurrentWidget(m_spellingTab);

    // Makes the reader and writer through which the placement stores one radio button. The pointer
    // is captured by value, as the parameter is gone once the lambda returns.
    auto radioProperty = [](const QString& name, QRadioButton* radio) {
        return FormPlacementStorage::Property{name,
                                              [radio] { return BoolText(radio->isChecked()); },
                                              [radio](const QString& value) {
                                                  // Only the checked one is applied: its group
                                                  // unchecks the others.
                                                  if (value.toInt() != 0) radio->setChecked(true);
                                              }};
    };
    m_placement.AddProperty(radioProperty(QStringLiteral("rbA.Checked"), m_aSpellingRadio));
    m_placement.AddProperty(radioProperty(QStringLiteral("rbI.Checked"), m_iSpellingRadio));
    m_placement.AddProperty(radioProperty(QStringLiteral("rbN.Checked"), m_noDiacriticsRadio));
    m_placement.AddProperty({QStringLiteral("PageControl1.ActivePage"),
                             [this] { return m_pages->currentWidget()->objectName(); },
                             [this](const QString& value) {
                                 // findChild searches all descendants, so a stored "spellingGroup"
                                 // would be found although it is no page. indexOf gives -1 for
                                 // such a widget and the current page stays.
                                 if (auto* page = m_pages->findChild<QWidget*>(value)) {
                                     if (m_pages->indexOf(page) >= 0)
                                         m_pages->setCurrentWidget(page);
                                 }
                             }});
    m_placement.AddProperty({QStringLiteral("PageControl1.TabIndex"),
                             [this] { return QString::number(m_pages->currentIndex()); },
                             [this](const QString& value) {
                                 bool ok = false;
                                 const int index = value.toInt(&ok);
                                 // toInt gives 0 for a text that is no number, which would select
                                 // the first page; the flag rules that out. With two pages, 0 and
                                 // 1 are accepted.
                                 if (ok && index >= 0 && index < m_pages->count()) {
                                     m_pages->setCurrentIndex(index);
                                 }
                             }});
}

// Needs m_hotkeyTab, the parent of both controls.
void SettingsWindow::BuildCopyPathControls() {
    const QString sentence = QStringLiteral(
        "When a program publishes no selection, VELTA sends it Ctrl+C and then puts your "
        "clipboard back; this can disturb terminals and editors where Ctrl+C is not Copy.");
    m_copyPathBox = new QCheckBox(QStringLiteral("Copy with Ctrl+C"), m_hotkeyTab);
    m_copyPathBox->setObjectName(QStringLiteral("copyPathBox"));
    m_copyPathBox->setGeometry(8, 108, std::max(200, m_copyPathBox->sizeHint().width()), 17);
    m_copyPathBox->setCursor(Qt::PointingHandCursor);
    Describe(m_copyPathBox, QStringLiteral("Copy with Ctrl+C"), sentence);
    m_copyPathNote = new QLabel(sentence, m_hotkeyTab);
    m_copyPathNote->setObjectName(QStringLiteral("copyPathNote"));
    m_copyPathNote->setWordWrap(true);
    // No layout sizes this label, so its height is computed here; wrapping is turned on first so
    // that the wrapped lines are counted.
    m_copyPathNote->setGeometry(8, 127, 275, m_copyPathNote->heightForWidth(275));
    m_copyPathNote->setBuddy(m_copyPathBox);
    // toggled also fires when code changes the box, so code that only displays the stored state
    // has to block the box's signals.
    connect(m_copyPathBox, &QCheckBox::toggled, this, &SettingsWindow::StoreCopyPath);
}

// Stores the permission at once, without "Set". The capture is told only after the write has
// succeeded, so box, file and capture agree.
void SettingsWindow::StoreCopyPath(bool allowed) {
    RunGuarded([this, allowed] {
        try {
            HotkeySettings::WriteCopyPath(m_settingsPath, allowed);
        } catch (...) {
            // Not stored: the box shows what is.
            const QSignalBlocker quiet(m_copyPathBox);
            // The box has already flipped when toggled arrives, so the opposite of the new value
            // is its former state. With signals on, this would call the slot again and start
            // another write.
            m_copyPathBox->setChecked(!allowed);
            // Passes the error on to RunGuarded and skips the line that tells the capture.
            throw;
        }
        m_capture.AllowCopyPath(allowed);
    });
}

// Runs at construction and again after a refused "Set", so it has to bring every hotkey control
// back to the stored state.
void SettingsWindow::LoadHotkey() {
    m_placement.SetIniFileName(m_settingsPath);
    m_placement.SetActive(true);
    const HotkeySettings settings = HotkeySettings::Read(m_settingsPath);
    m_ctrlBox->setChecked(settings.ctrl);
    m_shiftBox->setChecked(settings.shift);
    m_altBox->setChecked(settings.alt);
    m_winBox->setChecked(settings.win);
    m_keyBox->setText(settings.displayKey);
    // Read back from the box, which keeps one character: a stored "AB" is shown, and accepted, as
    // "A".
    m_acceptedKey = m_keyBox->text();
    const bool copyPath = HotkeySettings::ReadCopyPath(m_settingsPath);
    // Without the blocker, loading a permission that differs from the box would write it straight
    // back to the file. The capture is therefore told directly below.
    const QSignalBlocker quiet(m_copyPathBox);
    m_copyPathBox->setChecked(copyPath);
    m_capture.AllowCopyPath(copyPath);
}

// Keeps the last acceptable text in m_acceptedKey and returns to it on a refusal: if Q was
// accepted and a character without a key code is typed over it, the box shows Q again.
void SettingsWindow::CheckTypedKey(const QString& text) {
    // Empty text is accepted because a full box must be cleared before another key can be typed. A
    // refusal after that leaves the box empty, which SaveHotkey turns down.
    if (text.isEmpty() || vk::KeyCodeForText(text) != 0) {
        m_acceptedKey = text;
        return;
    }
    m_keyBox->setText(m_acceptedKey);
    RefuseKey(QStringLiteral(u"“%1” cannot be a hotkey: no key types it on every "
                             "keyboard. Type a letter A-Z, a digit, the space or a punctuation "
                             "key.")
                  .arg(text));
}

// Shows the reason at the key box's lower edge, as a tip and not a dialog, so the user can go on
// typing.
void SettingsWindow::RefuseKey(const QString& reason) {
    QToolTip::showText(m_keyBox->mapToGlobal(QPoint(0, m_keyBox->height())), reason, m_keyBox);
}

void SettingsWindow::SaveHotkey() {
    // Needed besides CheckTypedKey, which lets an empty box pass and does not see text loaded from
    // the file. Code 0 must not be stored: without modifiers it makes the combination 0, which the
    // owner takes for the request to register anew.
    if (vk::KeyCodeForText(m_keyBox->text()) == 0) {
        RefuseKey(QStringLiteral(
            "Type the hotkey's key in the box first: a letter A-Z, a digit, the space or a "
            "punctuation key."));
        return;
    }
    // Taken before the write, as raw texts, so that a refusal can put back just what the file
    // held.
    const HotkeySettings::Stored previous = HotkeySettings::ReadStored(m_settingsPath);
    HotkeySettings settings;
    settings.ctrl = m_ctrlBox->isChecked();
    settings.shift = m_shiftBox->isChecked();
    settings.alt = m_altBox->isChecked();
    settings.win = m_winBox->isChecked();
    settings.key = static_cast<int>(vk::KeyCodeForText(m_keyBox->text()));
    settings.displayKey = m_keyBox->text();
    // A settings file that cannot be written throws at the first write: nothing further is
    // stored, no registration is asked for and the window stays open.
    settings.Write(m_settingsPath);
    // The owner registers what the file holds, so the write has to come first. The call returns
    // only after the owner's pause of 1000 ms and the new attempt. With no owner set, the hotkey
    // is stored and the window closes.
    if (m_hotkeyOwner && !m_hotkeyOwner->RequestReregistration()) {
        // Refused (another program holds it): the previous hotkey stays, in use and stored.
        HotkeySettings::WriteStored(m_settingsPath, previous);
        // Brings the boxes back in line with the file. If Ctrl+Q was stored and Ctrl+K is refused,
        // both say Ctrl+Q again and the window stays open for another try.
        LoadHotkey();
        return;
    }
    close();
}

// Hands over the choice without storing it itself; the radio buttons' states are kept by the
// placement, which a visible window saves as it closes.
void SettingsWindow::ApplySpelling() {
    std::optional<Spelling> spelling;
    if (m_aSpellingRadio->isChecked()) spelling = Spelling::WithA;
    if (m_iSpellingRadio->isChecked()) spelling = Spelling::WithI;
    if (m_noDiacriticsRadio->isChecked()) spelling = Spelling::WithoutDiacritics;
    // None is checked only after a damaged stored placement; the spelling then stays.
    if (spelling) m_main.ApplySpellingVariant(*spelling);
    close();
}

void SettingsWindow::SetHotkeyOwner(HotkeyOwner* owner) {
    // Drops all connections from the former owner to this window. Otherwise a replaced owner would
    // still refresh the panel, and setting the same one twice would refresh it twice per change.
    if (m_hotkeyOwner) disconnect(m_hotkeyOwner, nullptr, this, nullptr);
    m_hotkeyOwner = owner;
    if (owner) connect(owner, &HotkeyOwner::RouteChanged, this, &SettingsWindow::ShowHotkeyRoute);
}

void SettingsWindow::ShowHotkeyRoute() {
    // Without an owner the panel is given a default-constructed route.
    const HotkeyRoute route = m_hotkeyOwner ? m_hotkeyOwner->Route() : HotkeyRoute{};
    const DesktopFacts facts = ProbeDesktop(QGuiApplication::platformName(), route);
    m_routePanel->ShowRoute(route, facts);
    // The window grows by what the panel needs below the shortcut group.
    m_routePanel->resize(289, m_routePanel->sizeHint().height());
    // The 1 turns the inclusive last row into a height. A panel ending at row 259 gives 259 + 1 +
    // 33 = 293; short panels keep the window at 162.
    setFixedSize(297, std::max(162, m_routePanel->geometry().bottom() + 1 + 33));
}

// Takes the hotkey's message before QWidget sees it. Events reach a hidden widget too, so a press
// is served while the window is not open.
bool SettingsWindow::event(QEvent* event) {
    if (event->type() == HotkeyMessage::Type()) {
        // A function set here replaces the window's own capture.
        if (m_hotkeyCapture) {
            m_hotkeyCapture();
        } else {
            CaptureSelection();
        }
        return true;
    }
    return QWidget::event(event);
}

void SettingsWindow::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, for example after minimizing; size,
    // placement and page then stay as the user left them.
    if (!event->spontaneous()) {
        // Sized first: the placement centres the window as it will be.
        ShowHotkeyRoute();
        m_placement.RestoreFormPlacement();
        // Must follow the restore, which may check another radio button.
        TabIntoCheckedSpelling();
    }
    QWidget::showEvent(event);
}

void SettingsWindow::TabIntoCheckedSpelling() {
    // The group is one Tab stop, where the arrow keys choose; Qt enters it at the button
    // focused last, so at first at its top one, whatever is checked.
    const std::array<QRadioButton*, 3> radios{m_noDiacriticsRadio, m_iSpellingRadio,
                                              m_aSpellingRadio};
    const bool anyChecked =
        std::any_of(radios.begin(), radios.end(), [](QRadioButton* r) { return r->isChecked(); });
    for (QRadioButton* radio : radios) {
        // ClickFocus leaves a button to the mouse but takes it out of the Tab order. With the
        // second one checked the policies are click, strong, click; with none checked all stay
        // strong, so that Tab can still reach the group.
        radio->setFocusPolicy(!anyChecked || radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

// Saving the placement also stores the current page and the spelling buttons, the properties
// registered in BuildControls.
void SettingsWindow::closeEvent(QCloseEvent* event) {
    // Closing a window that is not shown (a "Set" run by code) is no close of the user's.
    if (isVisible()) m_placement.SaveFormPlacement();
    QWidget::closeEvent(event);
}
