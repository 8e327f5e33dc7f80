/*
 * A small HTTP server for tests that records each complete JSON request and then answers according
 * to the mode chosen at construction. Bytes gather in one buffer per socket until headers and body
 * are there; then the request is parsed, stored and either answered, left waiting or met with a
 * closed connection. In Anki mode the reply is worked out from the action and from the two public
 * word lists, so a test fills those before it calls the client. It runs on signals and needs a
 * turning event loop in its thread.
 */
#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

// AnkiConnect as its documentation describes it, on a free local port, or misbehaving.
class FakeAnkiConnect : public QObject {
  public:
    enum class Mode { Anki, Error, Slow, Garbage, Closed, NotHttp, NotFound };

    explicit FakeAnkiConnect(Mode mode) : m_mode(mode) {
        // With no port given the system picks a free one, so Url must ask the server for it.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        });
    }
    QUrl Url() const { return QUrl(u"http://127.0.0.1:%1"_s.arg(m_server.serverPort())); }

    // In order of arrival and in every mode, since a request is stored before the mode is looked
    // at.
    QList<QJsonObject> requests;
    QStringList inCollection;  // fronts Anki already has
    QStringList refused;       // fronts addNotes answers null for

  private:
    // May run several times for one request, because TCP can deliver it in pieces; it returns
    // early until the request is complete.
    void Read(QTcpSocket* socket) {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        // Header names may come in any case, so they are lowered before the search.
        const QByteArray headers = buffer.left(end).toLower();
        const qsizetype at = headers.indexOf("content-length:");
        // 15 is the length of "content-length:"; the value runs from there to the next carriage
        // return. Without the header the body counts as empty.
        const int length = at < 0 ? 0 : headers.mid(at + 15).split('\r').front().trimmed().toInt();
        // The 4 bytes are the blank line that ends the headers. With end = 120 and a body of 50,
        // the request is complete at 174 bytes.
        if (buffer.size() < end + 4 + length) return;
        const QJsonObject request = QJsonDocument::fromJson(buffer.mid(end + 4, length)).object();
        // Emptied so that the next request on a kept-open connection starts from its first byte.
        buffer.clear();
        requests.append(request);
        switch (m_mode) {
            case Mode::Anki:
                Reply(socket, "200 OK",
                      QJsonDocument(
                          QJsonObject{{u"result"_s, Result(request)}, {u"error"_s, QJsonValue()}})
                          .toJson());
                break;
            case Mode::Error:
                // The failure is in the body while the HTTP status is 200, so the client has to
                // read the error member to notice it.
                Reply(socket, "200 OK",
                      R"({"result": null, "error": "collection is not available"})");
                break;
            case Mode::Slow:
                break;  // never answers
            case Mode::Garbage:
                Reply(socket, "200 OK", "\x01\x02 not json {");
                break;
            case Mode::Closed:
                socket->close();
                break;
            case Mode::NotHttp:
                socket->write("SSH-2.0-OpenSSH_9.2\r\n");
                socket->close();
                break;
            case Mode::NotFound:
                Reply(socket, "404 Not Found", "<html>no</html>");
                break;
        }
    }
    QJsonValue Result(const QJsonObject& request) const {
        const QString action = request[u"action"_s].toString();
        const QJsonArray notes = request[u"params"_s][u"notes"_s].toArray();
        const auto front = [](const QJsonValue& note) {
            return note[u"fields"_s][u"Front"_s].toString();
        };
        if (action == u"deckNames"_s) return QJsonArray{u"Default"_s, u"Cuvinte"_s};
        if (action == u"modelNames"_s) return QJsonArray{u"Basic"_s, u"Basic (and reversed)"_s};
        if (action == u"modelFieldNames"_s) return QJsonArray{u"Front"_s, u"Back"_s};
        // One answer per note, in the order of the notes, so the client can match them by
        // position. An unknown action gives an empty array.
        QJsonArray answers;
        for (const auto& note : notes) {
            if (action == u"canAddNotes"_s) answers.append(!inCollection.contains(front(note)));
            if (action == u"addNotes"_s) {
                // The id 1000 is the same for every added note; null marks a refused one.
                answers.append(refused.contains(front(note)) ? QJsonValue() : QJsonValue(1000));
            }
        }
        return answers;
    }
    static void Reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& body) {
        // The length lets the client see the end of the body although the connection stays open.
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\n" +
                      "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }

    Mode m_mode;
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
