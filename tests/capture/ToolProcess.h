#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTest>

// The tests' selection tool, built beside them.
inline QString SelectionToolPath() { return QStringLiteral(SELECTION_TOOL); }

// Runs a program to its end while this process keeps handling its events, as it must when it
// owns the selection the program reads. Returns its output.
inline QByteArray RunToEnd(const QString& program, const QStringList& args, int timeoutMs = 30000) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(5000)) return {};
    QByteArray output;
    if (!QTest::qWaitFor(
            [&] {
                output += process.readAllStandardOutput();
                return process.state() == QProcess::NotRunning;
            },
            timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    return output + process.readAllStandardOutput();
}

// The clipboard's or PRIMARY's targets as another program reads them: one line per target.
inline QByteArray Dump(const QString& selection = QStringLiteral("clipboard")) {
    return RunToEnd(SelectionToolPath(), {QStringLiteral("dump"), selection});
}

// A program of the test's own, stopped at the end of the scope.
class Background {
  public:
    Background(const QString& program, const QStringList& args) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, args);
        m_ready = QTest::qWaitFor(
            [&] {
                m_output += m_process.readAllStandardOutput();
                return m_output.contains("ready");
            },
            10000);
    }
    ~Background() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    bool Ready() const { return m_ready && m_process.state() == QProcess::Running; }
    bool Running() const { return m_process.state() == QProcess::Running; }
    QByteArray Output() {
        m_output += m_process.readAllStandardOutput();
        return m_output;
    }

  private:
    QProcess m_process;
    QByteArray m_output;
    bool m_ready = false;
};
