#include "AnswerFormats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "text/RtfPlainText.h"

namespace {

QString EntryText(const UnderstoodEntry& entry) {
    return entry.document.isEmpty() ? QString() : RtfOneLine(entry.document);
}

}  // namespace

QByteArray AnswerText(const LookupAnswer& answer) {
    QStringList texts;
    for (const UnderstoodEntry& entry : answer.entries) {
        const QString text = EntryText(entry);
        if (!text.isEmpty()) texts.append(text);
    }
    return texts.join(QStringLiteral(" | ")).toUtf8();
}

QByteArray AnswerJson(const LookupAnswer& answer) {
    QJsonArray entries;
    for (const UnderstoodEntry& entry : answer.entries) {
        entries.append(QJsonObject{
            {QStringLiteral("headword"), entry.headword},
            {QStringLiteral("match"), QString::fromLatin1(MatchName(entry.match))},
            {QStringLiteral("base"),
             entry.base.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(entry.base)},
            {QStringLiteral("text"), EntryText(entry)},
        });
    }
    const QJsonObject object{
        {QStringLiteral("query"), answer.query},
        {QStringLiteral("understood"), answer.understood},
        {QStringLiteral("entries"), entries},
        {QStringLiteral("suggestions"), QJsonArray::fromStringList(answer.suggestions)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}
