#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "export/NoteFiles.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The tests' own readers: quoted fields may hold the separator, quotes doubled, and line breaks.
std::vector<QStringList> ReadDelimited(const QString& text, QChar separator, bool skipComments) {
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool atLineStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (atLineStart && skipComments && c == u'#') {
            while (i < text.size() && text[i] != u'\n') ++i;
            continue;
        }
        atLineStart = false;
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = true;
        } else if (c == separator) {
            row.append(field);
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            continue;
        } else if (c == u'\n') {
            row.append(field);
            field.clear();
            rows.push_back(row);
            row.clear();
            atLineStart = true;
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    EXPECT_TRUE(field.isEmpty() && row.isEmpty()) << "the last line has no line end";
    return rows;
}

// What a flash-card program shows of a simple HTML field.
QString HtmlText(QString html) {
    html.replace(u"<br>"_s, u"\n"_s);
    html.replace(u"&lt;"_s, u"<"_s).replace(u"&gt;"_s, u">"_s).replace(u"&quot;"_s, u"\""_s);
    return html.replace(u"&amp;"_s, u"&"_s);
}

std::vector<StudyNote> HostileNotes() {
    return {
        {u"casă"_s, u"house\nhome"_s, u"substantiv"_s, u"ro-en"_s, QString(1000, u'ţ')},
        {u"tab\there"_s, u"a \"quoted\" one"_s, u"verb, adjectiv"_s, u"ro-en"_s,
         u"line one\nline two\r\nthree"_s},
        {u"<b>&amp;</b>"_s, u"comma, separated"_s, QString(), u"en-ro"_s, u"\"\"\t,,"_s},
        {u"\"lead"_s, QString(), QString(), u"en-ro"_s, u"# not a comment"_s},
    };
}

QStringList Fields(const StudyNote& note) {
    return {note.word, note.translation, note.partOfSpeech, note.direction, note.note};
}

TEST(NoteFiles, AnkiTextReadsBackEveryFieldExactly) {
    const std::vector<StudyNote> notes = HostileNotes();
    const QString text = QString::fromUtf8(NoteFiles::AnkiText(notes));
    EXPECT_TRUE(text.startsWith(
        u"#separator:tab\n#html:true\n#columns:Word\tTranslation\tPart of speech\tDirection\tNote\n"_s));
    const std::vector<QStringList> rows = ReadDelimited(text, u'\t', true);
    ASSERT_EQ(rows.size(), notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        QStringList shown;
        for (const QString& field : rows[i]) shown.append(HtmlText(field));
        QStringList expected = Fields(notes[i]);
        // HTML has no carriage return: a CRLF inside a note is one line break.
        for (QString& field : expected) field.replace(u"\r"_s, QString());
        EXPECT_EQ(shown, expected) << i;
    }
}

TEST(NoteFiles, CsvReadsBackEveryFieldExactly) {
    const std::vector<StudyNote> notes = HostileNotes();
    const QByteArray bytes = NoteFiles::Csv(notes);
    EXPECT_TRUE(bytes.startsWith("Word,Translation,Part of speech,Direction,Note\r\n"));
    const std::vector<QStringList> rows = ReadDelimited(QString::fromUtf8(bytes), u',', false);
    ASSERT_EQ(rows.size(), notes.size() + 1);
    for (std::size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(rows[i + 1], Fields(notes[i])) << i;
}

TEST(NoteFiles, SaveWritesAllOrReportsWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"favourites.txt"_s);
    QString error;
    ASSERT_TRUE(NoteFiles::Save(path, "abc", &error));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "abc");
    EXPECT_FALSE(NoteFiles::Save(dir.filePath(u"missing/folder/x.txt"_s), "abc", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(NoteFiles, ANoteFromADocumentNamesItsPartsOfSpeech) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1250 \\b house\\b0\\par\\li100 Dictionar general\\par"
        "\\li200 substantiv\\par\\li300 cas\\'e3; camer\\'e3\\par\\li200 verb\\par\\li300 a "
        "adaposti\\par}";
    const StudyNote note = NoteFromDocument(u"house"_s, u"en-ro"_s, u"mine"_s, rtf);
    EXPECT_EQ(note.partOfSpeech, u"substantiv, verb"_s);
    EXPECT_EQ(note.translation, u"substantiv:\ncasă; cameră\nverb:\na adaposti"_s);
    EXPECT_EQ(note.note, u"mine"_s);
}

}  // namespace
