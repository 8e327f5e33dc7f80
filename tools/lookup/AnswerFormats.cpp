#include "AnswerFormats.h"

#include "text/JsonString.h"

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

// Written directly, as QJsonDocument's compact form writes it (the keys in order): a
// document per answer through QJsonObject costs more than the lookup.
QByteArray AnswerJson(const LookupAnswer& answer) {
    QByteArray json;
    json.append("{\"entries\":[");
    bool first = true;
    for (const UnderstoodEntry& entry : answer.entries) {
        if (!first) json.append(',');
        first = false;
        json.append("{\"base\":");
        if (entry.base.isEmpty()) {
            json.append("null");
        } else {
            AppendJsonString(json, entry.base);
        }
        json.append(",\"headword\":");
        AppendJsonString(json, entry.headword);
        json.append(",\"match\":\"").append(MatchName(entry.match)).append("\",\"text\":");
        AppendJsonString(json, EntryText(entry));
        json.append('}');
    }
    json.append("],\"query\":");
    AppendJsonString(json, answer.query);
    json.append(",\"suggestions\":[");
    for (qsizetype i = 0; i < answer.suggestions.size(); ++i) {
        if (i > 0) json.append(',');
        AppendJsonString(json, answer.suggestions[i]);
    }
    json.append("],\"understood\":");
    AppendJsonString(json, answer.understood);
    json.append('}');
    return json;
}
