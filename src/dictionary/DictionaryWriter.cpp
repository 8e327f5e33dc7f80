#include "dictionary/DictionaryWriter.h"

#include "dictionary/DictionarySchema.h"
#include "dictionary/IdentifierScrambling.h"

namespace {

QByteArray Scrambled(std::int64_t id) { return EncodeText(QByteArray::number(id)); }

void Create(Database& db, std::span<const DictionarySchema::Object> objects) {
    for (const DictionarySchema::Object& object : objects) db.Execute(object.sql);
}

Database& WithSchema(Database& db) {
    db.Execute("BEGIN");
    Create(db, DictionarySchema::Tables());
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
    Create(m_db, DictionarySchema::Indexes());
    m_db.Execute("COMMIT");
}
