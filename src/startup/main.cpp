#include <QFileInfo>
#include <memory>

#include "hotkey/hook1.h"
#include "hotkey/hook1tnt.h"
#include "mainwindow/MenuPictures.h"
#include "mainwindow/dictionar.h"
#include "startup/Unit5.h"
#include "startup/VeltaApplication.h"
#include "startup/only_velta.h"

// The program takes no arguments and ends with 0 on every path.
int main(int argc, char** argv) {
    VeltaApplication app(argc, argv);
    // These two dialogs come before the title is set and bear the program file's name.
    if (!IsFirstInstance(QStringLiteral("MyVelta"))) {
        VeltaApplication::ShowMessage(
            QStringLiteral("VELTA deja ruleaza / VELTA is launched already"));
        return 0;
    }
    if (!QFileInfo(QStringLiteral("vorez.bts")).isFile()) {
        VeltaApplication::ShowMessage(QStringLiteral("File VOREZ.BTS is missing!"));
        return 0;
    }
    QCoreApplication::setApplicationName(QStringLiteral("VELTA"));
    QGuiApplication::setWindowIcon(MenuPictures::ApplicationIcon());
    // Only the main window's close ends the program: closing the pane while the
    // main window sits in the notification area must not.
    QApplication::setQuitOnLastWindowClosed(false);

    std::unique_ptr<TMainForm> mainForm;
    {
        TForm5 form5([&mainForm] {
            try {
                mainForm = std::make_unique<TMainForm>();
                mainForm->show();
            } catch (const std::exception& error) {
                VeltaApplication::ShowError(error);
            }
        });
    }
    if (!mainForm) return 0;
    // Destroyed in the reverse order: the hotkey owner, the Settings window, the main window.
    TForm1 form1(*mainForm);
    mainForm->SetSettingsWindow(&form1);
    TForm2 form2;
    form1.SetHotkeyOwner(&form2);
    QApplication::exec();
    return 0;
}
