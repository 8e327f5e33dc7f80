/*
 * Builds a column of labels, a command box and buttons once, then refills it from a route and the
 * desktop's facts. The constructor creates the widgets in display order; ShowRoute writes the
 * texts and picks the visible rows by the route's kind. The summary is joined from two helpers,
 * one for where the hotkey works and one for how selected text is read, and both choose by window
 * system first. A press on the dialog button only leaves as a signal, which the panel's user has
 * to carry out.
 */
#include "hotkey/HotkeyRoutePanel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/BindCommand.h"
#include "platform/WindowSystem.h"

HotkeyRoutePanel::HotkeyRoutePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hotkeyRoutePanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setSpacing(4);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("routeNote"));
    m_note->setWordWrap(true);
    layout->addWidget(m_note);

    auto* commandRow = new QHBoxLayout;
    // The command is asked for once, here; ShowRoute only shows or hides the box.
    m_command = new QLineEdit(BindCommand(), this);
    m_command->setObjectName(QStringLiteral("bindCommand"));
    m_command->setReadOnly(true);
    m_command->setAccessibleName(QStringLiteral("Command to bind"));
    m_command->setAccessibleDescription(
        QStringLiteral("Bind this command to a key in the desktop's keyboard settings."));
    m_copy = new QPushButton(QStringLiteral("Copy"), this);
    m_copy->setObjectName(QStringLiteral("copyCommandButton"));
    m_copy->setAccessibleDescription(QStringLiteral("Copies the command to the clipboard."));
    commandRow->addWidget(m_command);
    commandRow->addWidget(m_copy);
    layout->addLayout(commandRow);

    m_desktopDialog = new QPushButton(QStringLiteral("Change on the desktop..."), this);
    m_desktopDialog->setObjectName(QStringLiteral("desktopDialogButton"));
    m_desktopDialog->setAccessibleDescription(
        QStringLiteral("Opens the desktop's own dialog to change the hotkey's trigger."));
    layout->addWidget(m_desktopDialog, 0, Qt::AlignLeft);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("routeSummary"));
    m_summary->setWordWrap(true);
    // Smaller than the dialog's text: a status line, not a control.
    QFont small = m_summary->font();
    // A font set in points reports a pixel size of -1, so each unit is scaled in its own branch.
    // The product comes before the division to keep the integer arithmetic from yielding 0: 13
    // pixels give 1105 / 100 = 11.
    if (small.pixelSize() > 0) {
        small.setPixelSize(small.pixelSize() * 85 / 100);
    } else {
        small.setPointSizeF(small.pointSizeF() * 0.85);
    }
    m_summary->setFont(small);
    layout->addWidget(m_summary);

    connect(m_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(m_command->text()); });
    connect(m_desktopDialog, &QPushButton::clicked, this,
            &HotkeyRoutePanel::DesktopDialogRequested);
}

namespace {

QString HotkeyInUserWords(const DesktopFacts& facts) {
    if (WindowSystemOf(facts.platform) == WindowSystem::X11) {
        return facts.xwayland ? QStringLiteral(
                                    "The hotkey works only while a program that runs through "
                                    "XWayland has the focus.")
                              : QStringLiteral("The hotkey works in every program.");
    }
    // X11 has returned above, so only platforms that are neither X11 nor Wayland end here.
    if (WindowSystemOf(facts.platform) != WindowSystem::Wayland) {
        return QStringLiteral("Without a display the hotkey cannot work.");
    }
    // A known route outranks the portal's version: with a DesktopBinding route the user is pointed
    // to the command even if a portal is present. The version decides only while no route is
    // given.
    const bool portal =
        facts.route ? facts.route->kind == HotkeyRoute::Kind::Portal : facts.portalVersion > 0;
    return portal ? QStringLiteral("The desktop passes the hotkey on from every program.")
                  : QStringLiteral(
                        "The hotkey works once the desktop runs the command below "
                        "for a key.");
}

QString SelectionInUserWords(const DesktopFacts& facts) {
    if (WindowSystemOf(facts.platform) == WindowSystem::X11) {
        return QStringLiteral("The selected text is read without touching the clipboard.");
    }
    // The empty result tells InUserWords to leave out this sentence and the space before it.
    if (WindowSystemOf(facts.platform) != WindowSystem::Wayland) return {};
    // Comes before the data control test, because without wl-paste neither of the two sentences
    // below would hold.
    if (!facts.wlPasteInstalled) {
        return QStringLiteral(
            "The selected text cannot be read: install the package wl-clipboard.");
    }
    return facts.dataControl
               ? QStringLiteral("The selected text is read without touching the clipboard.")
               : QStringLiteral(
                     "The selected text is read without touching the clipboard, "
                     "where the desktop allows it.");
}

}  // namespace

QString HotkeyRoutePanel::InUserWords(const DesktopFacts& facts) {
    const QString selection = SelectionInUserWords(facts);
    return selection.isEmpty() ? HotkeyInUserWords(facts)
                               : HotkeyInUserWords(facts) + u' ' + selection;
}

// Meant to be called again at each change of route: every visibility is set both ways, so rows of
// the former route disappear.
void HotkeyRoutePanel::ShowRoute(const HotkeyRoute& route, const DesktopFacts& facts) {
    const QString summary = InUserWords(facts);
    const QString details =
        QStringLiteral("As velta --diagnose says it:\n") + DiagnosisLines(facts).join(u'\n');
    m_summary->setText(summary);
    m_summary->setToolTip(details);
    // The tip's lines are repeated as the accessible description, so a screen reader can reach
    // them without the mouse.
    m_summary->setAccessibleName(summary);
    m_summary->setAccessibleDescription(details);
    const bool binding = route.kind == HotkeyRoute::Kind::DesktopBinding;
    const bool portal = route.kind == HotkeyRoute::Kind::Portal;
    if (binding) {
        m_note->setText(
            QStringLiteral("This desktop owns global keys: bind this command to a key "
                           "in its keyboard settings."));
        m_note->setToolTip(route.problem);
    } else if (portal) {
        m_note->setText(
            route.trigger.isEmpty()
                ? QStringLiteral("The desktop owns the hotkey and has given it no key yet.")
                : QStringLiteral("The desktop owns the hotkey; its key: %1").arg(route.trigger));
        m_note->setToolTip(QStringLiteral("The combination above is the one VELTA proposes."));
    }
    // For any other kind the note still holds its former text and is therefore hidden.
    m_note->setVisible(binding || portal);
    m_command->setVisible(binding);
    m_copy->setVisible(binding);
    m_desktopDialog->setVisible(portal && route.desktopDialog);
    // Hidden rows take no room in the layout, so the size is taken only after the visibilities are
    // set.
    adjustSize();
}
