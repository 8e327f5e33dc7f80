/*
 * Checks that LinePieces gives back a file unchanged as pieces ending at line ends, and that Open
 * refuses a path that is missing, is not a regular file or is over the size limit. Each test
 * writes its input into a temporary folder that must outlive the reader.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "LinePieces.h"

namespace {

// The QFile closes on return, so the bytes are on disk before Open sees the path. A second call
// with the same folder overwrites the first file.
QString Written(const QTemporaryDir& folder, const QByteArray& bytes) {
    QString path = folder.filePath(QStringLiteral("extract.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Megabytes of short lines, one line longer than a piece, a last line without its end.
TEST(LinePiecesTest, HandsOutTheWholeFileInPiecesOfWholeLines) {
    QByteArray bytes;
    for (int i = 0; bytes.size() < (6 << 20); ++i) bytes += "line " + QByteArray::number(i) + '\n';
    bytes += QByteArray(9 << 20, 'x') + '\n';
    bytes += "last";
    QTemporaryDir folder;
    QString problem;
    // The limit equals the file's exact size, so it is inclusive; 101 bytes against 100 is refused
    // below.
    std::optional<LinePieces> pieces =
        LinePieces::Open(Written(folder, bytes), bytes.size(), &problem);
    ASSERT_TRUE(pieces) << problem.toStdString();
    EXPECT_EQ(pieces->Size(), bytes.size());
    QByteArray joined;
    int count = 0;
    for (;;) {
        const std::optional<QByteArray> piece = pieces->Next(&problem);
        ASSERT_TRUE(piece) << problem.toStdString();
        // An empty piece means the end, while a failure gives no value at all.
        if (piece->isEmpty()) break;
        ++count;
        // Only the piece that completes the file may lack a line end, since "last" has none.
        if (joined.size() + piece->size() < bytes.size()) {
            EXPECT_TRUE(piece->endsWith('\n'));
        }
        joined += *piece;
    }
    EXPECT_GT(count, 2);
    EXPECT_EQ(joined, bytes);
}

TEST(LinePiecesTest, RefusesWhatReadRegularFileRefuses) {
    QTemporaryDir folder;
    QString problem;
    EXPECT_FALSE(LinePieces::Open(folder.filePath(QStringLiteral("missing")), 100, &problem));
    EXPECT_EQ(problem, QStringLiteral("no such file"));
    EXPECT_FALSE(LinePieces::Open(folder.path(), 100, &problem));
    EXPECT_EQ(problem, QStringLiteral("not a regular file"));
    EXPECT_FALSE(LinePieces::Open(Written(folder, QByteArray(101, '\n')), 100, &problem));
    EXPECT_EQ(problem, QStringLiteral("larger than 100 bytes"));
}

}  // namespace
