#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class Database;

// One word of the history: the headword shown, or the text asked when nothing was found.
struct HistoryWord {
    std::int64_t id = 0;
    QString word;
    QString asked;
    QString direction;  // "ro-en", "en-ro"
    bool found = true;
    std::int64_t time = 0;  // milliseconds since the epoch
};

// The words the user asked for, newest first, each (word, direction) once: a repeat moves it
// to the top. Every record is a transaction of its own.
class History {
  public:
    History(Database& db, int mostWords);

    void Record(const QString& asked, const QString& headword, const QString& direction,
                std::int64_t time);
    void SetMostWords(int mostWords);
    std::vector<HistoryWord> Words() const;
    void Remove(const std::vector<std::int64_t>& ids);
    // Empties the table; the caller compacts the file.
    void Clear();

  private:
    void Trim();

    Database& m_db;
    int m_mostWords;
    // An upper bound of the rows held: counted again only once it passes the limit.
    std::int64_t m_rowsAtMost = 0;
};

// "ro-en" for Romanian to English, "en-ro" the other way.
QString DirectionName(bool romanianSource);
