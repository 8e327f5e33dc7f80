#include "platform/CopyKeyHazards.h"

#include <QSet>

namespace {

// Instance, class and executable names, lower case, as the programs set them. Names with
// "term" in them need no entry; no list is complete, so the process is looked at as well.
const QSet<QString>& Terminals() {
    static const QSet<QString> kTerminals{
        QStringLiteral("urxvt"),
        QStringLiteral("rxvt"),
        QStringLiteral("urxvt-unicode"),
        QStringLiteral("konsole"),
        QStringLiteral("tilix"),
        QStringLiteral("com.gexperts.tilix"),
        QStringLiteral("alacritty"),
        QStringLiteral("kitty"),
        QStringLiteral("st"),
        QStringLiteral("st-256color"),
        QStringLiteral("wezterm"),
        QStringLiteral("wezterm-gui"),
        QStringLiteral("org.wezfurlong.wezterm"),
        QStringLiteral("foot"),
        QStringLiteral("footclient"),
        QStringLiteral("sakura"),
        QStringLiteral("kgx"),
        QStringLiteral("org.gnome.console"),
        QStringLiteral("ptyxis"),
        QStringLiteral("org.gnome.ptyxis"),
        QStringLiteral("guake"),
        QStringLiteral("tilda"),
        QStringLiteral("yakuake"),
        QStringLiteral("cool-retro-term"),
        QStringLiteral("putty"),
    };
    return kTerminals;
}

// Programs whose Ctrl+C is not Copy.
const QSet<QString>& NotCopyPrograms() {
    static const QSet<QString> kNotCopy{
        QStringLiteral("emacs"),     QStringLiteral("emacs-gtk"), QStringLiteral("emacs-lucid"),
        QStringLiteral("emacs-nox"), QStringLiteral("xemacs"),    QStringLiteral("gvim"),
        QStringLiteral("vim.gtk3"),  QStringLiteral("nvim-qt"),   QStringLiteral("neovide"),
        QStringLiteral("goneovim"),  QStringLiteral("lem"),       QStringLiteral("jed"),
    };
    return kNotCopy;
}

bool IsTerminalName(const QString& lower) {
    return lower.contains(QLatin1String("term")) || Terminals().contains(lower);
}

}  // namespace

CopyKeyHazard CopyKeyHazardOf(const FocusedProgram& program) {
    if (program.classNames.isEmpty()) return CopyKeyHazard::Unknowable;
    QStringList names = program.classNames;
    if (!program.executable.isEmpty()) names.append(program.executable);
    for (const QString& name : names) {
        if (IsTerminalName(name.toLower())) return CopyKeyHazard::Terminal;
    }
    if (program.drivesTerminal) return CopyKeyHazard::Terminal;
    for (const QString& name : names) {
        if (NotCopyPrograms().contains(name.toLower())) return CopyKeyHazard::NotCopy;
    }
    return CopyKeyHazard::None;
}
