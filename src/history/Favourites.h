#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class Database;

// A headword the user starred, with its direction and a note of the user's own.
struct FavouriteWord {
    std::int64_t id = 0;
    QString headword;
    QString direction;
    QString note;
    std::int64_t time = 0;
};

// The favourites, newest first, each (headword, direction) once.
class Favourites {
  public:
    // What the store reads back of a text, as for the dictionary's.
    static constexpr std::size_t kMostNoteCharacters = 1000;

    explicit Favourites(Database& db) : m_db(db) {}

    // Stars the headword or takes the star away; true when it is a favourite now.
    bool Toggle(const QString& headword, const QString& direction, std::int64_t time);
    bool Contains(const QString& headword, const QString& direction) const;
    // A longer note is refused (std::invalid_argument).
    void SetNote(std::int64_t id, const QString& note);
    std::vector<FavouriteWord> Words() const;
    void Remove(const std::vector<std::int64_t>& ids);

  private:
    std::optional<std::int64_t> Find(const QString& headword, const QString& direction) const;

    Database& m_db;
};
