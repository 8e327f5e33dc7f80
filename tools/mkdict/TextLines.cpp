#include "TextLines.h"

#include <QStringDecoder>
#include <algorithm>
#include <thread>
#include <vector>

#include "dictionary/TextLimits.h"
#include "text/VisibleText.h"

namespace {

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

// Decodes and prepares a batch in a few parts on helper threads, joined when
// the threads go (also when handling a line throws); a small batch at once, on
// the caller's thread.
std::vector<std::jthread> StartPreparing(const QByteArray& bytes, Batch& batch,
                                         const QString& tooLong, const Prepare& prepare) {
    const std::size_t count = batch.lines.size();
    std::vector<std::jthread> helpers;
    if (count < 256) {
        DecodeAndPrepare(bytes, batch, 0, count, tooLong, prepare);
        return helpers;
    }
    const std::size_t parts = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    const std::size_t size = (count + parts - 1) / parts;
    for (std::size_t from = 0; from < count; from += size) {
        helpers.emplace_back([&, from, to = std::min(count, from + size)] {
            DecodeAndPrepare(bytes, batch, from, to, tooLong, prepare);
        });
    }
    return helpers;
}

}  // namespace

qsizetype ForEachLineBatched(const QString& file, const QByteArray& bytes, BuildLog& log,
                             const std::function<void(std::size_t, QStringView)>& prepare,
                             const std::function<void(qsizetype, QStringView, std::size_t)>& handle,
                             qsizetype linesBefore) {
    const QString tooLong = QStringLiteral("longer than %1 characters").arg(kMaxTextCharacters);
    // While one batch is handled, the helpers decode and prepare the next one
    // into the other half of the slots.
    Batch batches[2];
    batches[1].firstSlot = kLineBatch;
    qsizetype start = SplitBatch(bytes, 0, batches[0].lines);
    StartPreparing(bytes, batches[0], tooLong, prepare);  // and joined
    qsizetype number = linesBefore;
    for (std::size_t current = 0; !batches[current].lines.empty(); current ^= 1) {
        Batch& batch = batches[current];
        Batch& next = batches[current ^ 1];
        start = SplitBatch(bytes, start, next.lines);
        const std::vector<std::jthread> helpers = StartPreparing(bytes, next, tooLong, prepare);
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
