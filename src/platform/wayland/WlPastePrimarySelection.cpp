#include "platform/wayland/WlPastePrimarySelection.h"

#include <QProcess>

namespace {

PrimarySelectionRead Unavailable(QString problem) {
    return {PrimarySelectionRead::Outcome::Unavailable, {}, std::move(problem)};
}

}  // namespace

WlPastePrimarySelection::WlPastePrimarySelection(QString program, std::chrono::milliseconds limit)
    : m_program(std::move(program)), m_limit(limit) {}

PrimarySelectionRead WlPastePrimarySelection::Read() {
    QProcess paste;
    paste.setProgram(m_program);
    paste.setArguments({QStringLiteral("--primary"), QStringLiteral("--no-newline"),
                        QStringLiteral("--type"), QStringLiteral("text")});
    paste.setStandardInputFile(QProcess::nullDevice());
    paste.start(QIODevice::ReadOnly);
    if (!paste.waitForStarted(static_cast<int>(m_limit.count()))) {
        return Unavailable(
            QStringLiteral("wl-paste could not be started (%1); it comes with Debian's "
                           "wl-clipboard package.")
                .arg(paste.errorString()));
    }
    if (!paste.waitForFinished(static_cast<int>(m_limit.count()))) {
        paste.kill();
        paste.waitForFinished(-1);
        return Unavailable(
            QStringLiteral("wl-paste gave no answer within %1 ms.").arg(m_limit.count()));
    }
    if (paste.exitStatus() != QProcess::NormalExit) {
        return Unavailable(QStringLiteral("wl-paste ended abnormally."));
    }
    const QString error = QString::fromLocal8Bit(paste.readAllStandardError()).trimmed();
    if (paste.exitCode() != 0) {
        // wl-clipboard's words for its two ordinary refusals.
        if (error.contains(QLatin1String("No selection"))) {
            return {PrimarySelectionRead::Outcome::NoOwner, {}, {}};
        }
        if (error.contains(QLatin1String("No suitable type"))) {
            return {PrimarySelectionRead::Outcome::Empty, {}, {}};
        }
        return Unavailable(
            error.isEmpty()
                ? QStringLiteral("wl-paste failed with exit code %1.").arg(paste.exitCode())
                : QStringLiteral("wl-paste: %1").arg(error));
    }
    const QString text = QString::fromUtf8(paste.readAllStandardOutput());
    if (text.isEmpty()) return {PrimarySelectionRead::Outcome::Empty, {}, {}};
    return {PrimarySelectionRead::Outcome::Text, text, {}};
}
