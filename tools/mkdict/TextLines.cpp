#include "TextLines.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <vector>

#include "HelperThreads.h"
#include "dictionary/TextLimits.h"
#include "text/VisibleText.h"

namespace {

// A character outside the 16-bit range is a surrogate pair; leaving out the low half counts it
// once.
qsizetype CodePoints(QStringView text) {
    qsizetype count = 0;
    for (const QChar ch : text) count += !ch.isLowSurrogate();
    return count;
}

// Control characters have no place in a headword or a sense; a tab separates fields.
bool DropControlCharacters(QString& line) {
    const qsizetype before = line.size();
    line.removeIf([](QChar ch) { return ch != u'\t' && IsControlCharacter(ch.unicode()); });
    return line.size() != before;
}

}  // namespace

namespace {

struct RawLine {
    qsizetype start;
    qsizetype length;  // without the line end
    qsizetype next;    // where the next line starts
};

struct DecodedLine {
    QString text;
    QString skipped;  // not empty: why the line is skipped
    bool controlsDropped = false;
};

DecodedLine Decode(QByteArrayView bytes, const QString& tooLong) {
    DecodedLine decoded;
    // A headword or a sense is part of a line: a line over the limit holds one
    // over it. Four bytes a character at most: longer is not even decoded.
    if (static_cast<std::size_t>(bytes.size()) > 4 * kMaxTextCharacters) {
        decoded.skipped = tooLong;
        return decoded;
    }
    // Stateless, so a sequence cut off at the line's end is an error of this line and nothing
    // carries over to another.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    decoded.text = decode(bytes);
    if (decode.hasError()) {
        decoded.skipped = QStringLiteral("not valid UTF-8");
    } else if (static_cast<std::size_t>(CodePoints(decoded.text)) > kMaxTextCharacters) {
        decoded.skipped = tooLong;
    } else {
        decoded.controlsDropped = DropControlCharacters(decoded.text);
    }
    return decoded;
}

struct Batch {
    std::vector<RawLine> lines;
    std::vector<DecodedLine> decoded = std::vector<DecodedLine>(kLineBatch);
    std::size_t firstSlot = 0;
    PendingTasks preparing;
};

// The lines of the next batch from start on; returns where the batch after it starts.
qsizetype SplitBatch(const QByteArray& bytes, qsizetype start, std::vector<RawLine>& lines) {
    lines.clear();
    while (start < bytes.size() && lines.size() < kLineBatch) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) end = bytes.size();
        qsizetype length = end - start;
        if (length > 0 && bytes[end - 1] == '\r') --length;
        const qsizetype next = std::min(end + 1, bytes.size());
        lines.push_back({start, length, next});
        start = next;
    }
    return start;
}

using Prepare = std::function<void(std::size_t, QStringView)>;

void DecodeAndPrepare(const QByteArray& bytes, Batch& batch, std::size_t from, std::size_t to,
                      const QString& tooLong, const Prepare& prepare) {
    for (std::size_t i = from; i < to; ++i) {
        const RawLine& line = batch.lines[i];
        batch.decoded[i] =
            Decode(QByteArrayView(bytes.constData() + line.start, line.length), tooLong);
        if (prepare && batch.decoded[i].skipped.isEmpty()) {
            prepare(batch.firstSlot + i, batch.decoded[i].text);
        }
    }
}

// Small enough that the helpers share a batch's work evenly, large enough that
// handing it over costs little beside it.
constexpr std::size_t kLinesATask = 256;

// Decodes and prepares a batch in pieces on the helper threads; a small batch
// at once, on the caller's thread.
void StartPreparing(const QByteArray& bytes, Batch& batch, const QString& tooLong,
                    const Prepare& prepare) {
    const std::size_t count = batch.lines.size();
    if (count < kLinesATask) {
        DecodeAndPrepare(bytes, batch, 0, count, tooLong, prepare);
        return;
    }
    HelperThreads& helpers = HelperThreads::Shared();
    batch.preparing.Add((count + kLinesATask - 1) / kLinesATask);
    for (std::size_t from = 0; from < count; from += kLinesATask) {
        helpers.Post([&, from, to = std::min(count, from + kLinesATask)] {
            DecodeAndPrepare(bytes, batch, from, to, tooLong, prepare);
            batch.preparing.Done();
        });
    }
}

}  // namespace

qsizetype ForEachLineBatched(const QString& file, const QByteArray& bytes, BuildLog& log,
                             const std::function<void(std::size_t, QStringView)>& prepare,
                             const std::function<void(qsizetype, QStringView, std::size_t)>& handle,
                             qsizetype linesBefore) {
    const QString tooLong = QStringLiteral("longer than %1 characters").arg(kMaxTextCharacters);
    // While one batch is handled, the helpers decode and prepare the ones after
    // it. Each batch waits for its helpers when it goes, also when handling a
    // line throws.
    std::array<Batch, kLineBatchesAhead> batches;
    qsizetype start = 0;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        batches[i].firstSlot = i * kLineBatch;
        start = SplitBatch(bytes, start, batches[i].lines);
        StartPreparing(bytes, batches[i], tooLong, prepare);
    }
    qsizetype number = linesBefore;
    for (std::size_t current = 0; !batches[current].lines.empty();
         current = (current + 1) % batches.size()) {
        Batch& batch = batches[current];
        batch.preparing.Wait();
        for (std::size_t i = 0; i < batch.lines.size(); ++i) {
            log.CountLine();
            ++number;
            const DecodedLine& decoded = batch.decoded[i];
            if (!decoded.skipped.isEmpty()) {
                log.SkipLine(file, number, decoded.skipped);
            } else {
                if (decoded.controlsDropped) {
                    log.Note(file, number, QStringLiteral("control characters dropped"));
                }
                handle(number, decoded.text, batch.firstSlot + i);
            }
            log.Advance(batch.lines[i].next - batch.lines[i].start);
        }
        // Handled: the batch takes the lines after the last batch prepared.
        start = SplitBatch(bytes, start, batch.lines);
        StartPreparing(bytes, batch, tooLong, prepare);
    }
    return number;
}

qsizetype ForEachLine(const QString& file, const QByteArray& bytes, BuildLog& log,
                      const std::function<void(qsizetype, QStringView)>& handle,
                      qsizetype linesBefore) {
    return ForEachLineBatched(
        file, bytes, log, nullptr,
        [&](qsizetype number, QStringView line, std::size_t) { handle(number, line); },
        linesBefore);
}

QString Simplified(QStringView text) { return text.toString().simplified(); }
