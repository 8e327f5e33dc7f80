#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// A client of AnkiConnect, the add-on through which a running Anki takes requests: HTTP POST
// of JSON to 127.0.0.1:8765, API version 6. Every call returns at once and answers through its
// callback on this thread's event loop; an Anki that is not there, slow, or answering
// anything but AnkiConnect's replies gives one bilingual sentence as the error.
class AnkiConnect : public QObject {
    Q_OBJECT

  public:
    static QUrl DefaultEndpoint() { return QUrl(QStringLiteral("http://127.0.0.1:8765")); }
    static constexpr int kDefaultTimeoutMs = 5000;

    explicit AnkiConnect(QUrl endpoint = DefaultEndpoint(), int timeoutMs = kDefaultTimeoutMs,
                         QObject* parent = nullptr);
    ~AnkiConnect() override;

    using ListDone = std::function<void(const QStringList& names, const QString& error)>;
    void DeckNames(ListDone done);
    void NoteTypeNames(ListDone done);
    void NoteTypeFields(const QString& noteType, ListDone done);

    // What became of the notes sent: the words added, those Anki already has (not added
    // again), those it refused; error says what went wrong past that, and whether some may
    // have been added all the same.
    struct Outcome {
        QStringList added;
        QStringList duplicates;
        QStringList refused;
        QString error;
    };
    // The notes (AnkiNotesJson) with the word of each, for the report.
    void AddNotes(const QJsonArray& notes, const QStringList& words,
                  const std::function<void(const Outcome&)>& done);

  private:
    using Done = std::function<void(const QJsonValue& result, const QString& error)>;
    void Call(const QString& action, const QJsonObject& params, Done done);
    void Answer(QNetworkReply* reply, const Done& done);
    void Names(const QString& action, const QJsonObject& params, ListDone done);

    QUrl m_endpoint;
    int m_timeoutMs;
    QNetworkAccessManager* m_network;
};
