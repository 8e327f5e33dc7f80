#include "dictionary/DictionaryWriter.h"

#include "dictionary/IdentifierScrambling.h"

namespace {

constexpr std::string_view kSchema = R"sql(
CREATE TABLE lista1 (Id INTEGER PRIMARY KEY, cuvint TEXT COLLATE ro, cuvinta TEXT COLLATE ro,
                     cuvintd TEXT COLLATE ro);
CREATE TABLE lista2 (Id INTEGER PRIMARY KEY, cuvint TEXT COLLATE ro);
CREATE TABLE matrix (Directie1 TEXT, Directie2 TEXT, Parte1 INTEGER, Parte2 INTEGER,
                     Tipdictionar INTEGER, Abreviere1 INTEGER, Abreviere2 INTEGER);
CREATE TABLE Parte1 (ID INTEGER PRIMARY KEY, Parte TEXT COLLATE ro);
CREATE TABLE Parte2 (ID INTEGER PRIMARY KEY, Parte TEXT COLLATE ro);
CREATE TABLE Dtype1 (ID INTEGER PRIMARY KEY, Dictionar TEXT COLLATE ro);
CREATE TABLE Dtype2 (ID INTEGER PRIMARY KEY, Dictionar TEXT COLLATE ro);
CREATE TABLE Abreviere1 (ID INTEGER PRIMARY KEY, Abreviere TEXT COLLATE ro);
CREATE TABLE Abreviere2 (ID INTEGER PRIMARY KEY, Abreviere TEXT COLLATE ro);
CREATE TABLE express (ex1 TEXT COLLATE ro, ex2 TEXT COLLATE ro);
CREATE TABLE sufix1 (term TEXT COLLATE ro, deriv TEXT COLLATE ro, lung INTEGER,
                     inf TEXT COLLATE ro);
CREATE TABLE sufix2 (term TEXT COLLATE ro, deriv TEXT COLLATE ro, lung INTEGER,
                     inf TEXT COLLATE ro);
)sql";

// A headword index holds the Id (the rowid) after the headword: it covers the
// word list's scan and gives positioning and the full list one and the same
// order. An identifier index lists an entry's senses in the order the
// translation shows them (type, then part, then as stored), so that query needs
// no sorting. The identifiers are scrambled digits: compared as bytes.
constexpr std::string_view kIndexes = R"sql(
CREATE INDEX lista1_cuvint ON lista1 (cuvint);
CREATE INDEX lista1_cuvinta ON lista1 (cuvinta);
CREATE INDEX lista1_cuvintd ON lista1 (cuvintd);
CREATE INDEX lista2_cuvint ON lista2 (cuvint);
CREATE INDEX matrix_directie1 ON matrix (Directie1, Tipdictionar, Parte2);
CREATE INDEX matrix_directie2 ON matrix (Directie2, Tipdictionar, Parte1);
CREATE INDEX express_ex1 ON express (ex1);
CREATE INDEX express_ex2 ON express (ex2);
CREATE INDEX express_ex1_end ON express (velta_end_key(ex1));
CREATE INDEX express_ex2_end ON express (velta_end_key(ex2));
CREATE INDEX sufix1_term ON sufix1 (term);
CREATE INDEX sufix2_term ON sufix2 (term);
)sql";

QByteArray Scrambled(std::int64_t id) { return EncodeText(QByteArray::number(id)); }

Database& WithSchema(Database& db) {
    db.Execute("BEGIN");
    db.Execute(kSchema);
    return db;
}

}  // namespace

DictionaryWriter::DictionaryWriter(Database& db)
    : m_db(WithSchema(db)),
      m_romanianWord(db.Prepare("INSERT INTO lista1 VALUES (?1, ?2, ?3, ?4)")),
      m_englishWord(db.Prepare("INSERT INTO lista2 VALUES (?1, ?2)")),
      m_sense(db.Prepare("INSERT INTO matrix VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")),
      m_phrase(db.Prepare("INSERT INTO express VALUES (?1, ?2)")) {}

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
    m_romanianWord.Reset().Bind(1, id).Bind(2, cuvint).Bind(3, cuvinta).Bind(4, cuvintd).Step();
}

void DictionaryWriter::AddEnglishWord(std::int64_t id, const QString& cuvint) {
    m_englishWord.Reset().Bind(1, id).Bind(2, cuvint).Step();
}

void DictionaryWriter::AddEnglishWord(std::int64_t id, std::string_view cuvint) {
    m_englishWord.Reset().Bind(1, id).Bind(2, cuvint).Step();
}

void DictionaryWriter::AddSense(const Sense& sense) {
    const QByteArray ro = Scrambled(sense.romanianId);
    const QByteArray en = Scrambled(sense.englishId);
    m_sense.Reset()
        .Bind(1, std::string_view(ro.constData(), ro.size()))
        .Bind(2, std::string_view(en.constData(), en.size()))
        .Bind(3, std::int64_t{sense.parte1})
        .Bind(4, std::int64_t{sense.parte2})
        .Bind(5, std::int64_t{sense.tipdictionar})
        .Bind(6, std::int64_t{sense.abreviere1})
        .Bind(7, std::int64_t{sense.abreviere2})
        .Step();
}

void DictionaryWriter::AddPhrase(const QString& ex1, const QString& ex2) {
    m_phrase.Reset().Bind(1, ex1).Bind(2, ex2).Step();
}

void DictionaryWriter::AddPhrase(std::string_view ex1, std::string_view ex2) {
    m_phrase.Reset().Bind(1, ex1).Bind(2, ex2).Step();
}

void DictionaryWriter::AddRule(Language language, const QString& term, const QString& deriv,
                               int lung, const QString& inf) {
    const std::string sql =
        "INSERT INTO sufix" + std::to_string(language) + " VALUES (?1, ?2, ?3, ?4)";
    m_db.Prepare(sql).Bind(1, term).Bind(2, deriv).Bind(3, std::int64_t{lung}).Bind(4, inf).Step();
}

void DictionaryWriter::Finish() {
    // The engine may sort each index's rows on helper threads.
    m_db.Execute("PRAGMA threads=4");
    m_db.Execute(kIndexes);
    m_db.Execute("COMMIT");
}
