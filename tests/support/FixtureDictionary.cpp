/*
 * Builds a dictionary file in a temporary folder and then hands out connections to it, one at a
 * time. Writing comes first: Open and Change both end it through Finish, after which Writer() has
 * nothing to return. A reference from Open lasts until the next Open or Change, since both close
 * that connection.
 */
#include "FixtureDictionary.h"

FixtureDictionary::FixtureDictionary()
    : m_writing(std::make_unique<Database>(Path(), Database::Mode::Create, QString())),
      m_writer(std::make_unique<DictionaryWriter>(*m_writing)) {}

QString FixtureDictionary::Path() const { return m_dir.filePath(QStringLiteral("vorez.bts")); }

void FixtureDictionary::Finish() {
    // Makes further calls harmless, so Open and Change can call this every time.
    if (!m_writer) return;
    m_writer->Finish();
    // The writer was built on the database and therefore goes before it.
    m_writer.reset();
    m_writing.reset();
}

void FixtureDictionary::Change(std::string_view sql) {
    Finish();
    m_reading.reset();
    // The builder's mode: no checks, every statement allowed.
    Database(Path(), Database::Mode::Create, QString()).Execute(sql);
}

Database& FixtureDictionary::Open(Database::Mode mode) {
    Finish();
    // Closes the old connection first; the assignment alone would open the new one while the old
    // was still open.
    m_reading.reset();
    m_reading = std::make_unique<Database>(Path(), mode, QString());
    return *m_reading;
}

void AddStandardNames(DictionaryWriter& writer) {
    for (auto language : {DictionaryWriter::Romanian, DictionaryWriter::English}) {
        writer.AddPart(language, 0, QString());
        writer.AddLabel(language, 0, QString());
    }
    writer.AddType(DictionaryWriter::Romanian, 1, QStringLiteral("General"));
    writer.AddType(DictionaryWriter::English, 1, QStringLiteral("General"));
    writer.AddPart(DictionaryWriter::Romanian, 1, QStringLiteral("substantiv"));
    writer.AddPart(DictionaryWriter::English, 1, QStringLiteral("noun"));
    writer.AddLabel(DictionaryWriter::Romanian, 3, QStringLiteral("fig."));
    writer.AddLabel(DictionaryWriter::English, 3, QStringLiteral("fig."));
}

void AddWordWithManyPhrases(DictionaryWriter& writer, int count) {
    AddStandardNames(writer);
    writer.AddRomanianWord(1, QStringLiteral("lup"), QStringLiteral("lup"), QStringLiteral("lup"));
    writer.AddEnglishWord(1, QStringLiteral("wolf"));
    writer.AddSense({1, 1, 1, 1, 1, 0, 0});
    const QString tail(480, u'a');
    // The number keeps the Romanian phrases distinct: "lup 0 ", "lup 1 " and so on, each followed
    // by the same 480 letters.
    for (int i = 0; i < count; ++i) {
        writer.AddPhrase(QStringLiteral("lup %1 ").arg(i) + tail, QStringLiteral("wolf ") + tail);
    }
}
