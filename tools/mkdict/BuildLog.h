#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

// Where the builder reports: bad input lines as "file:line: what is wrong",
// fatal errors, the running percentage and the line counts of the summary.
// Without a stream the messages are kept (for tests and the fuzzer).
class BuildLog {
  public:
    explicit BuildLog(std::FILE* stream = nullptr, bool showProgress = false);

    // A line that is skipped whole.
    void SkipLine(const QString& file, qsizetype line, const QString& what);
    // A part of a line (one translation, one rule) that is skipped; the rest is kept.
    void SkipPart(const QString& file, qsizetype line, const QString& what);
    // A Romanian headword left out for its Cyrillic letters, or stored without its stress marks.
    void LeaveOutCyrillic(const QString& file, qsizetype line, const QString& word);
    void RemoveStress(const QString& file, qsizetype line, const QString& before,
                      const QString& after);
    // A line that is taken in after a change.
    void Note(const QString& file, qsizetype line, const QString& what);
    void Error(const QString& message);
    // The closing counts; also a message, so that tests see it.
    void Summary(const QString& counts) { Error(counts); }
    void CountLine() { ++m_linesRead; }

    void StartProgress(qint64 totalBytes);
    void Advance(qint64 bytes);
    void EndProgress();

    qsizetype LinesRead() const { return m_linesRead; }
    qsizetype LinesSkipped() const { return m_linesSkipped; }
    qsizetype PartsSkipped() const { return m_partsSkipped; }
    qsizetype CyrillicLeftOut() const { return m_cyrillicLeftOut; }
    qsizetype StressRemoved() const { return m_stressRemoved; }
    const QStringList& Messages() const { return m_messages; }

  private:
    void Write(const QString& message);
    void DrawProgress();

    std::FILE* m_stream;
    bool m_showProgress;
    bool m_progressShown = false;
    qint64 m_total = 0;
    qint64 m_done = 0;
    int m_percent = -1;
    qsizetype m_linesRead = 0;
    qsizetype m_linesSkipped = 0;
    qsizetype m_partsSkipped = 0;
    qsizetype m_cyrillicLeftOut = 0;
    qsizetype m_stressRemoved = 0;
    QStringList m_messages;
};
