/*
 * Hands one command-line request to the program already running and turns the outcome into an exit
 * code. The arguments are judged first; then come the session bus, the owner of the service name,
 * one blocking call and its reply, in that order. A failure on the way leaves through Fail, which
 * prints one line to standard error and returns the status.
 */
#include "bus/BusCommand.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <cstdio>

#include "bus/BusNames.h"
#include "text/VisibleText.h"

namespace {

constexpr int kUnreachable = 1;
constexpr int kUsage = 2;
constexpr int kNothingCaptured = 3;

int Fail(const QString& message, int status = kUnreachable) {
    std::fprintf(stderr, "velta: %s\n", VisibleText(message).toLocal8Bit().constData());
    return status;
}

// Long enough for a capture whose clipboard owner is slow.
constexpr int kCallTimeoutMs = 10000;

}  // namespace

std::optional<int> RunBusCommand(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    const QString command = QString::fromLocal8Bit(argv[1]);
    const bool lookup = command == QLatin1String("--lookup");
    if (!lookup && command != QLatin1String("--translate-selection")) return std::nullopt;
    if (lookup ? argc != 3 : argc != 2) {
        return Fail(QStringLiteral("usage: velta --translate-selection | velta --lookup WORD"),
                    kUsage);
    }

    // Made only after the last nullopt return: Qt allows one application object at a time, and a
    // usual start makes its own.
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return Fail(
            QStringLiteral("there is no session bus, so the running VELTA cannot be "
                           "reached."));
    }
    if (!bus.interface()->isServiceRegistered(bus::ServiceName()).value()) {
        return Fail(QStringLiteral("VELTA is not running."));
    }
    // The desktop's leave to bring a window forward goes on to the program that has one.
    const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    QString method = QStringLiteral("TranslateSelection");
    QList<QVariant> arguments;
    if (lookup) {
        method = QStringLiteral("Lookup");
        arguments << QString::fromLocal8Bit(argv[2]);
    } else if (!token.isEmpty()) {
        // The variant with platform data is called only when there is a token to pass on.
        method = QStringLiteral("TranslateSelectionWith");
        arguments << QVariantMap{{QStringLiteral("activation-token"), token}};
    }
    QDBusMessage call = QDBusMessage::createMethodCall(bus::ServiceName(), bus::ObjectPath(),
                                                       bus::InterfaceName(), method);
    call.setArguments(arguments);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    // A call that runs past kCallTimeoutMs also comes back as an error message, so it ends with
    // status 1 too.
    if (reply.type() == QDBusMessage::ErrorMessage) {
        return Fail(QStringLiteral("the running VELTA did not answer: ") + reply.errorMessage());
    }
    // TranslateSelection replies with the reason, empty on success. Lookup replies with no value,
    // so value(0) is an invalid variant and gives an empty string.
    const QString nothingBecause = reply.arguments().value(0).toString();
    if (!lookup && !nothingBecause.isEmpty()) {
        return Fail(QStringLiteral("nothing was captured: ") + nothingBecause, kNothingCaptured);
    }
    return 0;
}
