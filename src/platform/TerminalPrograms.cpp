/*
 * Decides from a window's class names whether it belongs to a terminal, by looking each one up in
 * a fixed set built on the first call.
 */
#include "platform/TerminalPrograms.h"

#include <QSet>

bool IsTerminalProgram(const QStringList& programClass) {
    // The one list of terminals: instance and class names, lower case, as the programs set them.
    static const QSet<QString> kTerminals{
        QStringLiteral("xterm"),
        QStringLiteral("uxterm"),
        QStringLiteral("urxvt"),
        QStringLiteral("rxvt"),
        QStringLiteral("urxvt-unicode"),
        QStringLiteral("gnome-terminal"),
        QStringLiteral("gnome-terminal-server"),
        QStringLiteral("konsole"),
        QStringLiteral("xfce4-terminal"),
        QStringLiteral("mate-terminal"),
        QStringLiteral("lxterminal"),
        QStringLiteral("qterminal"),
        QStringLiteral("terminator"),
        QStringLiteral("tilix"),
        QStringLiteral("com.gexperts.tilix"),
        QStringLiteral("alacritty"),
        QStringLiteral("kitty"),
        QStringLiteral("st"),
        QStringLiteral("st-256color"),
        QStringLiteral("wezterm"),
        QStringLiteral("org.wezfurlong.wezterm"),
        QStringLiteral("foot"),
        QStringLiteral("footclient"),
        QStringLiteral("sakura"),
        QStringLiteral("terminology"),
        QStringLiteral("kgx"),
        QStringLiteral("org.gnome.console"),
        QStringLiteral("org.gnome.ptyxis"),
    };
    // One match is enough, whichever position it has: {"gnome-terminal-server", "Gnome-terminal"}
    // matches on its first name. An empty list gives false.
    for (const QString& name : programClass) {
        // Only the window's name is lowered, so an entry with a capital letter would never match.
        // Whole names are compared: "XTerm" is found, "xterm-256color" is not.
        if (kTerminals.contains(name.toLower())) return true;
    }
    return false;
}
