/*
 * Builds a study note from a translation document and hands out its fields by name, as plain text
 * or HTML. The RTF is flattened to text lines, and the indent of each line decides whether it is a
 * part of speech or a piece of the translation.
 */
#include "export/StudyNote.h"

#include "text/RtfPlainText.h"
#include "text/RtfReader.h"

namespace {

// The document's indent of a part of speech: two spaces per 100 twips, at 200 twips.
constexpr qsizetype kPartIndent = 4;

qsizetype Indent(const QString& line) {
    qsizetype spaces = 0;
    while (spaces < line.size() && line[spaces] == u' ') ++spaces;
    return spaces;
}

}  // namespace

QStringList StudyNote::FieldNames() {
    return {QStringLiteral("Word"), QStringLiteral("Translation"), QStringLiteral("Part of speech"),
            QStringLiteral("Direction"), QStringLiteral("Note")};
}

// The names must match those in FieldNames: an unknown one gives an empty string, and so an empty
// column.
QString StudyNote::Field(const QString& name, bool html) const {
    const auto shown = [html](const QString& text) { return html ? PlainToHtml(text) : text; };
    if (name == QLatin1String("Word")) return shown(word);
    if (name == QLatin1String("Translation")) return shown(translation);
    if (name == QLatin1String("Part of speech")) return shown(partOfSpeech);
    if (name == QLatin1String("Direction")) return shown(direction);
    if (name == QLatin1String("Note")) return shown(note);
    return {};
}

StudyNote NoteFromDocument(const QString& headword, const QString& direction, const QString& note,
                           const QByteArray& document) {
    StudyNote result{headword, {}, {}, direction, note};
    if (document.isEmpty()) return result;
    const QStringList lines = RtfPlainText(RtfReader::Read(document)).split(u'\n');
    QStringList parts;
    QStringList translation;
    // The first line is the headword.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString text = lines[i].trimmed();
        if (text.isEmpty()) continue;
        // A line "    noun" adds "noun" to the parts, once however often it recurs, and "noun:" to
        // the translation each time. Deeper lines and unindented ones are translation text; an
        // indent of one to three spaces is left out.
        if (Indent(lines[i]) == kPartIndent) {
            if (!parts.contains(text)) parts.append(text);
            translation.append(text + u':');
        } else if (Indent(lines[i]) > kPartIndent || Indent(lines[i]) == 0) {
            translation.append(text);
        }
    }
    result.partOfSpeech = parts.join(QStringLiteral(", "));
    result.translation = translation.join(u'\n');
    return result;
}

QString PlainToHtml(const QString& text) {
    // Escaping comes first, or the < and > of the inserted <br> would be escaped too. Dropping \r
    // makes a CRLF a single <br>.
    QString html = text.toHtmlEscaped();
    html.replace(u'\r', QString());
    html.replace(u'\n', QStringLiteral("<br>"));
    return html;
}
