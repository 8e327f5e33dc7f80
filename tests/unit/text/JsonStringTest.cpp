// Texts as JSON strings, the same bytes as QJsonDocument writes.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>

#include "text/JsonString.h"

namespace {

// The text is wrapped in an array because QJsonDocument holds an array or object at the top.
void ExpectAsQtWritesIt(const QString& text) {
    const QByteArray qt = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    QByteArray ours("[");
    AppendJsonString(ours, text);
    ours.append(']');
    EXPECT_EQ(ours.toStdString(), qt.toStdString());
}

}  // namespace

TEST(JsonStringTest, EveryCodeUnitAndPairAsQtWritesIt) {
    QString all;
    // The counter is wider than 16 bits, since a char16_t would wrap before 0x10000 and loop
    // forever. Ascending order puts DBFF beside DC00, which form the one valid pair here.
    for (char32_t c = 0; c < 0x10000; ++c) all.append(QChar(static_cast<char16_t>(c)));
    ExpectAsQtWritesIt(all);
    for (const char16_t* text : {u"😀 a pair", u"\xD83D lone high", u"lone low \xDE00",
                                 u"high at the end \xD83D", u"\xDE00\xD83D reversed", u""}) {
        ExpectAsQtWritesIt(QString::fromUtf16(text));
    }
}
