/*
 * Decides whether the translation shares the main window and, if so, rebuilds that window's centre
 * as a splitter with the list at index 0 and the pane at index 1. Dock restores the stored pane
 * width, and later moves of the handle write the new width back under the same key.
 */
#include "mainwindow/TranslationLayout.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QSplitter>
#include <algorithm>

#include "mainwindow/TranslationPane.h"
#include "platform/WindowSystem.h"
#include "settings/IniFile.h"

namespace {

const QString kSection = QStringLiteral("Layout");
const QString kSplitKey = QStringLiteral("TranslationSplit");

// The pane's width: the list takes what the window gains or loses.
void StoreSplit(const QSplitter& splitter, const QString& settingsPath) {
    try {
        IniFile ini(settingsPath);
        ini.WriteInteger(kSection, kSplitKey, splitter.sizes().value(1));
    } catch (const std::exception&) {
        // A settings file that cannot be written costs only the remembered split.
    }
}

// The splitter holds the pane without owning it: the main window does, and deletes it itself.
class PaneSplitter final : public QSplitter {
  public:
    PaneSplitter(TranslationPane& pane, QWidget* parent)
        : QSplitter(Qt::Horizontal, parent), m_pane(&pane) {}
    ~PaneSplitter() override {
        // This body runs before QWidget's destructor deletes the children, so the pane has to
        // leave the splitter here. The QPointer is null if the pane was deleted first.
        if (m_pane) m_pane->setParent(nullptr);
    }

  private:
    QPointer<TranslationPane> m_pane;
};

}  // namespace

bool TranslationLayout::InMainWindow(const QString& settingsPath) {
    if (CurrentWindowSystem() == WindowSystem::Wayland) return true;
    return IniFile(settingsPath)
        .ReadBool(kSection, QStringLiteral("TranslationInMainWindow"), false);
}

QSplitter* TranslationLayout::Dock(QMainWindow& window, TranslationPane& pane,
                                   const QString& settingsPath) {
    // Taken out first, because setCentralWidget deletes the central widget it replaces.
    QWidget* list = window.takeCentralWidget();
    auto* splitter = new PaneSplitter(pane, &window);
    splitter->setObjectName(QStringLiteral("translationSplitter"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(list);
    pane.Dock();
    splitter->addWidget(&pane);
    window.setCentralWidget(splitter);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    const int stored = IniFile(settingsPath).ReadInteger(kSection, kSplitKey, 0);
    // Widths below the docked pane's minimum of 200 are not used: a missing key (0) or 150 gives
    // 320, while 260 stays 260.
    const int paneWidth =
        stored >= TranslationPane::kDefaultWidth ? stored : TranslationPane::kDockedWidth;
    // A 300 pixel window with a 320 pixel pane would leave -20 for the list, so the list's share
    // is at least 1.
    splitter->setSizes({std::max(1, window.width() - paneWidth), paneWidth});
    QObject::connect(splitter, &QSplitter::splitterMoved, splitter,
                     [splitter, settingsPath] { StoreSplit(*splitter, settingsPath); });
    return splitter;
}
