/*
 * Turns a command line into dictionary lookups and prints one line for each word. Parse fills
 * Options, or leaves by an exception that carries the text to print; the words come from the
 * arguments, or from the input stream when there is neither a word nor "--". They are decoded
 * before the dictionary is opened, so a bad one costs no lookup. One read-only database and one
 * session then serve the whole run, and the chosen format decides how an answer is written.
 * RunLookup turns the exceptions it catches into messages and exit statuses.
 */
#include "LookupCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>

#include "AnswerFormats.h"
#include "dictionary/DatabasePassword.h"
#include "lookup/LookupSession.h"
#include "text/Blanks.h"
#include "text/RtfPlainText.h"
#include "text/VisibleText.h"

namespace {

constexpr char kUsage[] =
    "usage: velta-lookup [--dictionary PATH] [--direction ro-en|en-ro] [--spelling i|a|d]\n"
    "                    [--format rtf|text|json] [WORD ...]\n"
    "       velta-lookup --help | --version\n"
    "Prints the translation of each WORD (or of each line of standard input) on one line,\n"
    "understood as the program understands it: the RTF document the program shows, its text\n"
    "with paragraphs joined by \" | \", or a JSON object with the entries, how each matched\n"
    "and the suggestions. An empty line means no translation. The dictionary is vorez.bts in\n"
    "the working folder, else the installed program's. The password comes from\n"
    "VELTA_DB_PASSWORD or the first line of vorez.key in the working folder. Exit status: 0,\n"
    "1 for an error, 2 for a mistake on the command line.\n";

// VELTA_VERSION has to be a string literal, since the compiler joins it with its neighbours.
constexpr char kVersion[] = "velta-lookup " VELTA_VERSION "\n";

// From this many words on, the phrase table and the sense names are read once
// instead of searched for every word.
constexpr std::size_t kManyWords = 64;

struct Options {
    QString dictionary;
    Languages languages;
    enum class Format { Rtf, Text, Json } format = Format::Rtf;
    std::vector<std::string> words;
    // Set by the first word and also by "--", so that a command line ending in "--" looks up
    // nothing instead of waiting for standard input.
    bool wordsGiven = false;
};

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// --help and --version: the text to print, and nothing else to do.
class Answer : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// vorez.bts in the working folder, else the installed program's, which lies at a fixed place
// from this program's folder; with neither, the working folder's, to be reported missing.
QString DefaultDictionary() {
    QString here = QStringLiteral("vorez.bts");
    if (QFileInfo(here).isFile()) return here;
    // The link leads to the running program itself, however it was started, so the search does not
    // depend on the working folder or on PATH.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (self.isEmpty()) return here;
    const QString installed =
        QFileInfo(self).dir().filePath(QStringLiteral(VELTA_PROGRAM_DIR_FROM_BIN "/vorez.bts"));
    return QFileInfo(installed).isFile() ? QDir::cleanPath(installed) : here;
}

std::optional<QString> DecodeUtf8(const std::string& bytes) {
    // Plain ASCII, the most words, is valid UTF-8 and reads the same as Latin-1.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; })) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    // Stateless makes a sequence cut off at the end an error instead of keeping its start for a
    // next call: the bytes 63 C4 are refused, not read as "c".
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The decoding happens when the result becomes the QString above, so errors can be asked for
    // only after that line.
    if (decoder.hasError()) return std::nullopt;
    return text;
}

Options Parse(const std::vector<std::string>& arguments) {
    Options options;
    bool dictionaryGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The first argument that is not an option makes all the rest words, dashes included:
        // "casa --format json" looks up three words and leaves the format at RTF. An empty
        // argument and a lone "-" count as words too.
        if (options.wordsGiven || argument.empty() || argument[0] != '-' || argument == "-") {
            options.words.push_back(argument);
            options.wordsGiven = true;
            continue;
        }
        if (argument == "--") {
            options.wordsGiven = true;
            options.words.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                 arguments.end());
            break;
        }
        // Thrown at once: arguments after it are not looked at, but a mistake before it is
        // reported instead.
        if (argument == "--help") throw Answer(kUsage);
        if (argument == "--version") throw Answer(kVersion);
        if (argument != "--dictionary" && argument != "--direction" && argument != "--spelling" &&
            argument != "--format") {
            throw UsageError("unknown option " + argument);
        }
        if (i + 1 >= arguments.size()) throw UsageError("option " + argument + " needs a value");
        // The value is taken whatever it looks like, so "--dictionary --help" names a file called
        // --help. Stepping i here keeps the loop from reading the value as an argument of its own.
        const std::string& value = arguments[++i];
        if (argument == "--dictionary") {
            const std::optional<QString> path = DecodeUtf8(value);
            if (!path) throw UsageError("the dictionary path is not valid UTF-8");
            options.dictionary = *path;
            // Kept apart from the path itself, so that an empty path given on the command line is
            // not replaced by the default but reported as no such file.
            dictionaryGiven = true;
        } else if (argument == "--direction" && (value == "ro-en" || value == "en-ro")) {
            const bool fromRomanian = value == "ro-en";
            options.languages.source = fromRomanian ? Language::Romanian : Language::English;
            options.languages.target = fromRomanian ? Language::English : Language::Romanian;
        } else if (argument == "--spelling" && (value == "i" || value == "a" || value == "d")) {
            options.languages.spelling = value == "i"   ? Spelling::WithI
                                         : value == "a" ? Spelling::WithA
                                                        : Spelling::WithoutDiacritics;
        } else if (argument == "--format" &&
                   (value == "rtf" || value == "text" || value == "json")) {
            options.format = value == "rtf"    ? Options::Format::Rtf
                             : value == "text" ? Options::Format::Text
                                               : Options::Format::Json;
        } else {
            throw UsageError(
                std::string("invalid value '").append(value).append("' for ").append(argument));
        }
    }
    // Left until the arguments are all read, so that a given path, --help or a mistake costs no
    // search for the file.
    if (!dictionaryGiven) options.dictionary = DefaultDictionary();
    return options;
}

}  // namespace

int RunLookup(const std::vector<std::string>& arguments, std::istream& input, std::ostream& output,
              std::ostream& errors) {
    try {
        Options options = Parse(arguments);
        if (!options.wordsGiven) {
            // The input is read to its end before the first answer, so a program that waits for
            // one answer per line must close its side first. Blank lines stay in as words, which
            // keeps the answers in step with the input lines; the carriage return of a CRLF line
            // end is dropped.
            for (std::string line; std::getline(input, line);) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                options.words.push_back(line);
            }
        }
        const bool json = options.format == Options::Format::Json;
        std::vector<QString> words;
        for (std::size_t i = 0; i < options.words.size(); ++i) {
            std::optional<QString> word = DecodeUtf8(options.words[i]);
            // For JSON the invalid bytes become replacement characters and the word is still
            // looked up; in the other two formats one such word ends the run.
            if (!word && json) word = QString::fromUtf8(options.words[i]);
            if (!word) {
                errors << "velta-lookup: word " << i + 1 << " is not valid UTF-8\n";
                return 1;
            }
            words.push_back(MapIntoBox(std::move(*word)));
        }
        if (!QFileInfo(options.dictionary).isFile()) {
            errors << "velta-lookup: " << VisibleText(options.dictionary).toStdString()
                   << ": no such file\n";
            return 1;
        }
        Database db(options.dictionary, Database::Mode::ReadOnly,
                    DatabasePassword(QDir::currentPath()));
        // Declared after db, so it is destroyed first and the database outlives the session opened
        // on it.
        LookupSession session;
        session.Open(db, LookupSession::ListKind::OnDemand, options.languages);
        // Reading the phrases' keys costs about as much as a few dozen lookups save.
        if (words.size() >= kManyWords) session.PrepareForManyLookups();

        // Each line as soon as it is ready: memory does not grow with the number of words.
        for (const QString& word : words) {
            const LookupAnswer answer = session.Understand(word);
            const QByteArray line = options.format == Options::Format::Rtf    ? answer.Document()
                                    : options.format == Options::Format::Text ? AnswerText(answer)
                                                                              : AnswerJson(answer);
            output.write(line.constData(), line.size()) << '\n';
        }
        // Lines may still lie in the stream's buffer: flushing before the test lets a failed
        // write, as on a full disk, show in the exit status.
        output << std::flush;
        return output ? 0 : 1;
    } catch (const Answer& answer) {
        output << answer.what() << std::flush;
        return output ? 0 : 1;
    } catch (const UsageError& e) {
        // Only Parse throws this, before any lookup, so nothing has gone to output yet.
        errors << "velta-lookup: " << VisibleText(std::string_view(e.what())) << '\n' << kUsage;
        return 2;
    } catch (const DatabaseError& e) {
        errors << "velta-lookup: " << VisibleText(std::string_view(e.what())) << '\n';
        return 1;
    }
}
