/*
 * Talks to AnkiConnect by posting JSON requests and handing each result, or a message in Romanian
 * and English, to a callback. Every request goes through Call, and its reply through Answer, which
 * sorts network, HTTP and protocol failures into messages; an empty error string means success.
 * The list queries add a check that the result is a list of strings. Adding notes chains two
 * requests, the first asking which notes would be accepted and the second sending only those.
 * Nothing blocks: callbacks run later, from the event loop.
 */
#include "anki/AnkiConnect.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Goes into every request. Answer relies on the reply format of this version, an object holding
// both "result" and "error".
constexpr int kApiVersion = 6;

QString NotRunning() {
    return QStringLiteral(
        "Anki nu rulează sau nu are AnkiConnect/ Anki is not running, or has no AnkiConnect "
        "(nothing answers on 127.0.0.1:8765).");
}
// The single arg() fills both %1 places, in seconds: 2500 ms reads 2.5.
QString TooSlow(int ms) {
    return QStringLiteral("Anki nu a răspuns în %1 s/ Anki did not answer within %1 s.")
        .arg(ms / 1000.0);
}
QString NotAnkiConnect() {
    return QStringLiteral(
        "Pe 127.0.0.1:8765 răspunde altceva decât AnkiConnect/ Something other than AnkiConnect "
        "answers on 127.0.0.1:8765.");
}
QString Closed() {
    return QStringLiteral(
        "Anki a închis legătura fără răspuns/ Anki closed the connection without answering.");
}
QString AnkiSaid(const QString& error) {
    return QStringLiteral("Anki a răspuns cu o eroare/ Anki answered with an error: %1").arg(error);
}

// Clears ok when the value is not an array or an item is not a string. The list is filled even
// then, with empty strings for the wrong items, so callers must look at ok first. An empty array
// is valid.
QStringList Strings(const QJsonValue& value, bool* ok) {
    QStringList names;
    *ok = value.isArray();
    for (const auto& item : value.toArray()) {
        *ok = *ok && item.isString();
        names.append(item.toString());
    }
    return names;
}

}  // namespace

AnkiConnect::AnkiConnect(QUrl endpoint, int timeoutMs, QObject* parent)
    : QObject(parent),
      m_endpoint(std::move(endpoint)),
      m_timeoutMs(timeoutMs),
      m_network(new QNetworkAccessManager(this)) {}

AnkiConnect::~AnkiConnect() = default;

// Posts one action and returns at once; done is called from Answer when the reply finishes.
void AnkiConnect::Call(const QString& action, const QJsonObject& params, Done done) {
    QNetworkRequest request(m_endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Limits the time without any bytes transferred, not the whole exchange. An expired limit
    // aborts the reply, which Answer sees as a cancelled operation.
    request.setTransferTimeout(m_timeoutMs);
    // Never to anywhere else: a redirect from the port would carry the notes away.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    QJsonObject body{{QStringLiteral("action"), action}, {QStringLiteral("version"), kApiVersion}};
    // Actions without parameters send only {"action": ..., "version": 6}.
    if (!params.isEmpty()) body.insert(QStringLiteral("params"), params);
    QNetworkReply* reply = m_network->post(request, QJsonDocument(body).toJson());
    // With this as the context object, destroying the AnkiConnect drops the connection, and done
    // is then not called.
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, done = std::move(done)] { Answer(reply, done); });
}

// Checks from the outside in: transport, HTTP status, JSON shape, then Anki's own error. Each path
// calls done exactly once.
void AnkiConnect::Answer(QNetworkReply* reply, const Done& done) {
    // Scheduled first so that every return below is covered; the reply stays readable until
    // control is back in the event loop.
    reply->deleteLater();
    switch (reply->error()) {
        case QNetworkReply::NoError:
            break;
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
            done({}, NotRunning());
            return;
        // The transfer timeout arrives as a cancellation, hence the shared message.
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::TimeoutError:
            done({}, TooSlow(m_timeoutMs));
            return;
        case QNetworkReply::RemoteHostClosedError:
            done({}, Closed());
            return;
        // What remains, HTTP error statuses among it, means that something answered, but not as
        // AnkiConnect would.
        default:
            done({}, NotAnkiConnect());
            return;
    }
    // Redirects are not followed, so one ends without a network error and is turned away here by
    // its 3xx status.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        done({}, NotAnkiConnect());
        return;
    }
    QJsonParseError parse{};
    const QJsonDocument json = QJsonDocument::fromJson(reply->readAll(), &parse);
    const QJsonObject answer = json.object();
    if (parse.error != QJsonParseError::NoError || !json.isObject() ||
        !answer.contains(QStringLiteral("result")) || !answer.contains(QStringLiteral("error"))) {
        done({}, NotAnkiConnect());
        return;
    }
    // A null error marks success. Anything else is a failure, even when it is not a string and so
    // has no text to quote.
    const QJsonValue error = answer.value(QStringLiteral("error"));
    if (!error.isNull()) {
        done({}, AnkiSaid(error.isString() ? error.toString() : NotAnkiConnect()));
        return;
    }
    done(answer.value(QStringLiteral("result")), QString());
}

// Shared by the three list queries. A result that is not purely strings is reported as an error
// with an empty list, never as a partial one.
void AnkiConnect::Names(const QString& action, const QJsonObject& params, ListDone done) {
    Call(action, params, [done = std::move(done)](const QJsonValue& result, const QString& error) {
        if (!error.isEmpty()) {
            done({}, error);
            return;
        }
        bool ok = false;
        const QStringList names = Strings(result, &ok);
        done(ok ? names : QStringList(), ok ? QString() : NotAnkiConnect());
    });
}

void AnkiConnect::DeckNames(ListDone done) {
    Names(QStringLiteral("deckNames"), {}, std::move(done));
}

void AnkiConnect::NoteTypeNames(ListDone done) {
    Names(QStringLiteral("modelNames"), {}, std::move(done));
}

void AnkiConnect::NoteTypeFields(const QString& noteType, ListDone done) {
    Names(QStringLiteral("modelFieldNames"), {{QStringLiteral("modelName"), noteType}},
          std::move(done));
}

// Here words[i] names notes[i], and the outcome reports by word. done is called once, after one
// request or two.
void AnkiConnect::AddNotes(const QJsonArray& notes, const QStringList& words,
                           const std::function<void(const Outcome&)>& done) {
    // First which of them Anki would take: those it has already are reported, not sent.
    Call(QStringLiteral("canAddNotes"), {{QStringLiteral("notes"), notes}},
         [this, notes, words, done](const QJsonValue& result, const QString& error) {
             Outcome outcome;
             const QJsonArray can = result.toArray();
             // The reply must hold one verdict per note, since verdicts are matched to notes by
             // index. The isArray check matters for empty input, where a non-array would also have
             // size 0.
             if (error.isEmpty() && (!result.isArray() || can.size() != notes.size())) {
                 outcome.error = NotAnkiConnect();
             }
             if (!error.isEmpty() || !outcome.error.isEmpty()) {
                 if (outcome.error.isEmpty()) outcome.error = error;
                 done(outcome);
                 return;
             }
             // Both lists grow together, so the ids that come back can be matched to words.
             // Verdicts true, false, true for A, B, C send A and C and report B as a duplicate.
             QJsonArray sent;
             QStringList sentWords;
             for (qsizetype i = 0; i < notes.size(); ++i) {
                 if (can[i].toBool()) {
                     sent.append(notes[i]);
                     sentWords.append(words.value(i));
                 } else {
                     outcome.duplicates.append(words.value(i));
                 }
             }
             // With nothing left to send, the duplicates alone are the outcome and the second
             // request is skipped.
             if (sent.isEmpty()) {
                 done(outcome);
                 return;
             }
             // The lambda owns copies of the outcome and both lists, as the outer callback has
             // returned by the time it runs; it is mutable because it completes its copy of the
             // outcome.
             Call(QStringLiteral("addNotes"), {{QStringLiteral("notes"), sent}},
                  [outcome, sent, sentWords, done](const QJsonValue& added,
                                                   const QString& addError) mutable {
                      const QJsonArray ids = added.toArray();
                      // By now Anki may have stored notes even though the answer is lost or
                      // malformed, so the message asks the user to check the deck. The duplicates
                      // found earlier stay in the outcome.
                      if (!addError.isEmpty() || !added.isArray() || ids.size() != sent.size()) {
                          outcome.error = (addError.isEmpty() ? NotAnkiConnect() : addError) +
                                          QStringLiteral(
                                              " Se poate ca unele note să fi fost adăugate: "
                                              "verificaţi pachetul/ Some notes may have been "
                                              "added: check the deck.");
                          done(outcome);
                          return;
                      }
                      // Ids come in the order sent, with null for a note that was not added: after
                      // sending A and C, an id and a null put A in added and C in refused.
                      for (qsizetype i = 0; i < ids.size(); ++i) {
                          (ids[i].isNull() ? outcome.refused : outcome.added)
                              .append(sentWords.value(i));
                      }
                      done(outcome);
                  });
         });
}
