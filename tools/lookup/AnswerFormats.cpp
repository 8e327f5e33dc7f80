#include "AnswerFormats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The session writes the documents as their one line of text.
QString EntryText(const UnderstoodEntry& entry) { return QString::fromUtf8(entry.document); }

}  // namespace

QByteArray AnswerText(const LookupAnswer& answer) {
    QByteArray text;
    for (const UnderstoodEntry& entry : answer.entries) {
        if (entry.document.isEmpty()) continue;
        if (!text.isEmpty()) text.append(" | ");
        text.append(entry.document);
    }
    return text;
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
