#include "platform/wayland/WlPastePrimarySelection.h"

#include <QElapsedTimer>
#include <QProcess>

WlPastePrimarySelection::WlPastePrimarySelection(QString program) : m_program(std::move(program)) {}

SelectionSource::Selection WlPastePrimarySelection::Read(std::chrono::milliseconds limit) {
    QElapsedTimer elapsed;
    elapsed.start();
    const auto left = [&] { return std::max<int>(0, int(limit.count() - elapsed.elapsed())); };
    QProcess paste;
    paste.setProgram(m_program);
    paste.setArguments({QStringLiteral("--primary"), QStringLiteral("--no-newline"),
                        QStringLiteral("--type"), QStringLiteral("text")});
    paste.setStandardInputFile(QProcess::nullDevice());
    paste.start(QIODevice::ReadOnly);
    if (!paste.waitForStarted(left())) {
        if (paste.error() == QProcess::FailedToStart) {
            return {Outcome::Refused,
                    {},
                    QStringLiteral("%1 cannot be run: install wl-clipboard").arg(m_program)};
        }
        return {Outcome::Refused, {}};
    }
    if (!paste.waitForFinished(left())) {
        paste.kill();
        paste.waitForFinished(-1);
        return {Outcome::Refused, {}};
    }
    if (paste.exitStatus() != QProcess::NormalExit) return {Outcome::Refused, {}};
    if (paste.exitCode() != 0) {
        // wl-clipboard's words for its two ordinary refusals: nothing selected, or no text.
        const QByteArray error = paste.readAllStandardError();
        if (error.contains("No selection") || error.contains("No suitable type")) {
            return {Outcome::Nothing, {}};
        }
        return {Outcome::Refused, {}};
    }
    const QString text = QString::fromUtf8(paste.readAllStandardOutput());
    if (text.isEmpty()) return {Outcome::Nothing, {}};
    return {Outcome::Text, text};
}
