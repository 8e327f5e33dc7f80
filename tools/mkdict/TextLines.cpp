/*
 * Cuts a block of bytes into lines and passes them on in batches. For each batch the line bounds
 * are found first, then the lines are decoded and prepared on a few threads, and last the caller's
 * thread logs and handles them in order. The threads share only the read-only bytes and bounds,
 * and each writes to its own slots of the decoded lines. A line that fails to decode carries its
 * reason to the last step, where it is logged instead of handled.
 */
#include "TextLines.h"

#include <QStringDecoder>
#include <algorithm>
#include <thread>
#include <vector>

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

// Runs work(from, to) over [0, count) in a few parts at once; a small count in one.
void InParts(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work) {
    // hardware_concurrency may return 0 when the number is not known; the clamp makes that one
    // part.
    const std::size_t parts =
        count < 256 ? 1 : std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> helpers;
    // Rounded up so that no line is left over: 1000 lines in 3 parts give a size of 334, with
    // helpers taking 334 to 667 and 668 to 999 and the caller 0 to 333.
    const std::size_t size = (count + parts - 1) / parts;
    for (std::size_t from = size; from < count; from += size) {
        helpers.emplace_back(work, from, std::min(count, from + size));
    }
    work(0, std::min(count, size));
    // The helpers work on the caller's local variables through references, so all must have ended
    // before this returns.
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace

qsizetype ForEachLineBatched(const QString& file, const QByteArray& bytes, BuildLog& log,
                             const std::function<void(std::size_t, QStringView)>& prepare,
                             const std::function<void(qsizetype, QStringView, std::size_t)>& handle,
                             qsizetype linesBefore) {
    const QString tooLong = QStringLiteral("longer than %1 characters").arg(kMaxTextCharacters);
    std::vector<RawLine> lines;
    // The slots are used again for each batch. A short last batch leaves older lines beyond
    // lines.size(), so the loops stop there.
    std::vector<DecodedLine> decoded(kLineBatch);
    qsizetype start = 0;
    qsizetype number = linesBefore;
    while (start < bytes.size()) {
        lines.clear();
        while (start < bytes.size() && lines.size() < kLineBatch) {
            qsizetype end = bytes.indexOf('\n', start);
            if (end < 0) end = bytes.size();
            qsizetype length = end - start;
            // For "a\r\nb" the first line has start 0, length 1 and next 3; the second has no line
            // end, so its next is the block's size, 4.
            if (length > 0 && bytes[end - 1] == '\r') --length;
            const qsizetype next = std::min(end + 1, bytes.size());
            lines.push_back({start, length, next});
            start = next;
        }
        InParts(lines.size(), [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i) {
                decoded[i] = Decode(
                    QByteArrayView(bytes.constData() + lines[i].start, lines[i].length), tooLong);
                // A skipped line gets no prepare call, and no handle call later, so whatever an
                // earlier batch left in the caller's slot is not read for it.
                if (prepare && decoded[i].skipped.isEmpty()) prepare(i, decoded[i].text);
            }
        });
        for (std::size_t i = 0; i < lines.size(); ++i) {
            log.CountLine();
            ++number;
            if (!decoded[i].skipped.isEmpty()) {
                log.SkipLine(file, number, decoded[i].skipped);
            } else {
                if (decoded[i].controlsDropped) {
                    log.Note(file, number, QStringLiteral("control characters dropped"));
                }
                handle(number, decoded[i].text, i);
            }
            // Counts the line end too, so the steps add up to the size of the block, skipped lines
            // included.
            log.Advance(lines[i].next - lines[i].start);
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
