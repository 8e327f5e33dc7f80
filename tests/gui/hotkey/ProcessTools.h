#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <memory>

// Runs a tool to its end while this process keeps handling its events, as it must when it owns
// the clipboard the tool reads. Returns the tool's output.
inline QByteArray RunTool(const QString& program, const QStringList& args,
                          const QByteArray& input = {}) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(5000)) return {};
    if (!input.isNull()) {
        process.write(input);
        process.closeWriteChannel();
    }
    QByteArray output;
    const bool finished = QTest::qWaitFor(
        [&] {
            output += process.readAllStandardOutput();
            return process.state() == QProcess::NotRunning;
        },
        30000);
    if (!finished) process.kill();
    return output + process.readAllStandardOutput();
}

// A program of the test's own, stopped at the end of the scope.
class Helper {
  public:
    Helper(const QString& program, const QStringList& args) {
        m_process.start(program, args);
        m_ready = QTest::qWaitFor(
            [&] { return m_process.readAllStandardOutput().contains("ready"); }, 10000);
    }
    ~Helper() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // Up and set up.
    bool Ready() const { return m_ready && m_process.state() == QProcess::Running; }

  private:
    QProcess m_process;
    bool m_ready = false;
};
