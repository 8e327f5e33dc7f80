/*
 * Fills a dictionary database inside one transaction. The constructor opens the transaction and
 * creates the tables, the Add methods insert rows, and Finish() builds the indexes and commits, so
 * it comes last and runs once. Words, senses, phrases, forms and spellings go through statements
 * prepared once and rebound at each call, while names and suffix rules prepare their own
 * statement, because the table is chosen by language.
 */
#include "dictionary/DictionaryWriter.h"

#include <charconv>

#include "dictionary/DictionarySchema.h"
#include "dictionary/IdentifierScrambling.h"

namespace {

// An id's decimal digits, scrambled, held in place: two of these per sense, a
// million senses and more, each without an allocation.
class ScrambledId {
  public:
    // Formats the id and scrambles the digits where they stand: 120 becomes "120", then "dge".
    explicit ScrambledId(std::int64_t id) {
        const auto end = std::to_chars(m_digits, m_digits + sizeof m_digits, id).ptr;
        m_size = static_cast<std::size_t>(end - m_digits);
        EncodeBytes({m_digits, m_size});
    }
    std::string_view Text() const { return {m_digits, m_size}; }

  private:
    // The longest 64-bit value takes 20 characters, sign included, so the conversion cannot run
    // out of room.
    char m_digits[24];
    std::size_t m_size = 0;
};

void Create(Database& db, std::span<const DictionarySchema::Object> objects) {
    for (const DictionarySchema::Object& object : objects) db.Execute(object.sql);
}

// BEGIN precedes the tables so that schema and rows are committed together.
Database& WithSchema(Database& db) {
    db.Execute("BEGIN");
    Create(db, DictionarySchema::Tables());
    return db;
}

}  // namespace

// Members are initialised in declaration order and m_db is declared first, so the tables exist
// when the statements are prepared; SQLite cannot prepare an INSERT into a missing table.
DictionaryWriter::DictionaryWriter(Database& db)
    : m_db(WithSchema(db)),
      m_romanianWord(db.Prepare("INSERT INTO lista1 VALUES (?1, ?2, ?3, ?4)")),
      m_englishWord(db.Prepare("INSERT INTO lista2 VALUES (?1, ?2)")),
      m_sense(db.Prepare("INSERT INTO matrix VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")),
      m_phrase(db.Prepare("INSERT INTO express VALUES (?1, ?2)")),
      m_romanianForm(db.Prepare("INSERT INTO forme1 VALUES (?1, ?2)")),
      m_englishForm(db.Prepare("INSERT INTO forme2 VALUES (?1, ?2)")),
      m_spelling(db.Prepare("INSERT INTO ortografie2 VALUES (?1, ?2)")) {}

// A table name cannot be a bound parameter, so it is joined into the SQL: "Parte" with English
// gives Parte2. An id given again replaces its earlier name.
void DictionaryWriter::AddName(const char* table, Language language, int id, const QString& name) {
    const std::string sql = "INSERT OR REPLACE INTO " + std::string(table) +
                            std::to_string(language) + " VALUES (?1, ?2)";
    m_db.Prepare(sql).Bind(1, std::int64_t{id}).Bind(2, name).Step();
}

void DictionaryWriter::AddPart(Language language, int id, const QString& name) {
    AddName("Parte", language, id, name);
}

void DictionaryWriter::AddType(Language language, int id, const QString& name) {
    AddName("Dtype", language, id, name);
}

void DictionaryWriter::AddLabel(Language language, int id, const QString& name) {
    AddName("Abreviere", language, id, name);
}

void DictionaryWriter::AddRomanianWord(std::int64_t id, const QString& cuvint,
                                       const QString& cuvinta, const QString& cuvintd) {
    // The reset has to come first: SQLite refuses new bindings on a statement that has been
    // stepped and not reset.
    m_romanianWord.ResetForRebind()
        .Bind(1, id)
        .Bind(2, cuvint)
        .Bind(3, cuvinta)
        .Bind(4, cuvintd)
        .Step();
}

void DictionaryWriter::AddRomanianWord(std::int64_t id, std::string_view cuvint,
                                       std::string_view cuvinta, std::string_view cuvintd) {
    // The bound pointers are used only by the Step below; the next call rebinds all four values
    // before stepping again.
    m_romanianWord.ResetForRebind()
        .Bind(1, id)
        .BindStatic(2, cuvint)
        .BindStatic(3, cuvinta)
        .BindStatic(4, cuvintd)
        .Step();
}

void DictionaryWriter::AddEnglishWord(std::int64_t id, const QString& cuvint) {
    m_englishWord.ResetForRebind().Bind(1, id).Bind(2, cuvint).Step();
}

void DictionaryWriter::AddEnglishWord(std::int64_t id, std::string_view cuvint) {
    m_englishWord.ResetForRebind().Bind(1, id).BindStatic(2, cuvint).Step();
}

// The INSERT names no columns, so this order must stay that of matrix in the schema.
void DictionaryWriter::AddSense(const Sense& sense) {
    // The ids live to the end of the statement, past the step.
    m_sense.ResetForRebind()
        .BindStatic(1, ScrambledId(sense.romanianId).Text())
        .BindStatic(2, ScrambledId(sense.englishId).Text())
        .Bind(3, std::int64_t{sense.parte1})
        .Bind(4, std::int64_t{sense.parte2})
        .Bind(5, std::int64_t{sense.tipdictionar})
        .Bind(6, std::int64_t{sense.abreviere1})
        .Bind(7, std::int64_t{sense.abreviere2})
        .Step();
}

void DictionaryWriter::AddPhrase(const QString& ex1, const QString& ex2) {
    m_phrase.ResetForRebind().Bind(1, ex1).Bind(2, ex2).Step();
}

void DictionaryWriter::AddPhrase(std::string_view ex1, std::string_view ex2) {
    m_phrase.ResetForRebind().BindStatic(1, ex1).BindStatic(2, ex2).Step();
}

void DictionaryWriter::AddRule(Language language, const QString& term, const QString& deriv,
                               int lung, const QString& inf) {
    // No key guards the suffix tables: a rule added twice is stored twice.
    const std::string sql =
        "INSERT INTO sufix" + std::to_string(language) + " VALUES (?1, ?2, ?3, ?4)";
    m_db.Prepare(sql).Bind(1, term).Bind(2, deriv).Bind(3, std::int64_t{lung}).Bind(4, inf).Step();
}

void DictionaryWriter::AddForm(Language language, const QString& forma, const QString& baza) {
    (language == Romanian ? m_romanianForm : m_englishForm)
        .ResetForRebind()
        .Bind(1, forma)
        .Bind(2, baza)
        .Step();
}

void DictionaryWriter::AddSpelling(const QString& forma, const QString& varianta) {
    m_spelling.ResetForRebind().Bind(1, forma).Bind(2, varianta).Step();
}

void DictionaryWriter::Finish() {
    // The engine may sort each index's rows on helper threads (when its sorted
    // runs go to temporary files: PRAGMA temp_store=FILE).
    m_db.Execute("PRAGMA threads=4");
    // With the rows already in, each index is built in one pass instead of being updated at every
    // insert. The connection must know velta_end_key by now, as two indexes on express call it.
    Create(m_db, DictionarySchema::Indexes());
    m_db.Execute("COMMIT");
}
