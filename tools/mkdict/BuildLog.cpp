/*
 * Formats the builder's reports and prints them to a stream or, without one, collects them in
 * m_messages. The counting methods raise their own counter and then go through Write, which keeps
 * messages and the percentage from mixing on one terminal line. Progress runs from StartProgress
 * through Advance, as bytes are taken in, to EndProgress; m_progressShown tells Write whether
 * there is a line to erase and draw again.
 */
#include "BuildLog.h"

#include "text/VisibleText.h"

// Without a stream progress stays off, so DrawProgress is not reached with a null stream.
BuildLog::BuildLog(std::FILE* stream, bool showProgress)
    : m_stream(stream), m_showProgress(stream && showProgress) {}

void BuildLog::SkipLine(const QString& file, qsizetype line, const QString& what) {
    ++m_linesSkipped;
    Write(file + u':' + QString::number(line) + QStringLiteral(": ") + what);
}

void BuildLog::SkipPart(const QString& file, qsizetype line, const QString& what) {
    ++m_partsSkipped;
    Write(file + u':' + QString::number(line) + QStringLiteral(": ") + what);
}

void BuildLog::LeaveOutCyrillic(const QString& file, qsizetype line, const QString& word) {
    ++m_cyrillicLeftOut;
    Note(file, line,
         QStringLiteral("Cyrillic letters in '") + word + QStringLiteral("': left out"));
}

void BuildLog::RemoveStress(const QString& file, qsizetype line, const QString& before,
                            const QString& after) {
    ++m_stressRemoved;
    Note(file, line,
         QStringLiteral("stress marks removed: '") + before + QStringLiteral("' -> '") + after +
             u'\'');
}

void BuildLog::Note(const QString& file, qsizetype line, const QString& what) {
    Write(file + u':' + QString::number(line) + QStringLiteral(": ") + what);
}

void BuildLog::Error(const QString& message) { Write(QStringLiteral("velta-mkdict: ") + message); }

void BuildLog::Write(const QString& text) {
    // File names and input text shown as bytes that cannot break the line.
    const QString message = VisibleText(text);
    if (!m_stream) {
        m_messages.append(message);
        return;
    }
    // A message takes the progress line's place; the percentage comes back below it.
    if (m_progressShown) std::fputs("\r\033[K", m_stream);
    std::fputs(message.toUtf8().constData(), m_stream);
    std::fputc('\n', m_stream);
    if (m_progressShown) DrawProgress();
}

void BuildLog::StartProgress(qint64 totalBytes) {
    m_total = totalBytes;
    m_done = 0;
    // No percentage equals -1, so Advance(0) draws at once: 0%, or 100% for a total of zero.
    m_percent = -1;
    Advance(0);
}

void BuildLog::Advance(qint64 bytes) {
    m_done += bytes;
    if (!m_showProgress) return;
    // Rounded down: 1999 of 2000 bytes gives 99.
    const int percent = m_total > 0 ? static_cast<int>(m_done * 100 / m_total) : 100;
    if (percent == m_percent) return;
    m_percent = percent;
    m_progressShown = true;
    DrawProgress();
}

void BuildLog::DrawProgress() {
    std::fprintf(m_stream, "\rreading input: %3d%%", m_percent);
    // No line end is printed, so a buffered stream could hold the text back without the flush.
    std::fflush(m_stream);
}

void BuildLog::EndProgress() {
    if (!m_progressShown) return;
    std::fputs("\r\033[K", m_stream);
    std::fflush(m_stream);
    // Messages after this are printed without a percentage below them.
    m_progressShown = false;
}
