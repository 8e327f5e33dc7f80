#include "LookupCommand.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>

#include "dictionary/DatabasePassword.h"
#include "dictionary/WordCursor.h"
#include "lookup/TranslationDocument.h"
#include "lookup/WordFormResolution.h"
#include "text/Blanks.h"
#include "text/RtfPlainText.h"
#include "text/VisibleText.h"

namespace {

constexpr char kUsage[] =
    "usage: velta-lookup [--dictionary PATH] [--direction ro-en|en-ro] [--spelling i|a|d]\n"
    "                    [--format rtf|text] [WORD ...]\n"
    "Prints the translation of each WORD (or of each line of standard input) on one line:\n"
    "the RTF document the program shows, or its text with paragraphs joined by \" | \".\n"
    "An empty line means no translation. The password comes from VELTA_DB_PASSWORD or\n"
    "the first line of vorez.key in the working folder.\n";

// From this many words on, the phrase table and the sense names are read once
// instead of searched for every word.
constexpr std::size_t kManyWords = 64;

struct Options {
    QString dictionary = QStringLiteral("vorez.bts");
    Languages languages;
    bool plainText = false;
    std::vector<std::string> words;
    bool wordsGiven = false;
};

class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::optional<QString> DecodeUtf8(const std::string& bytes) {
    // Plain ASCII, the most words, is valid UTF-8 and reads the same as Latin-1.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; })) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (decoder.hasError()) return std::nullopt;
    return text;
}

Options Parse(const std::vector<std::string>& arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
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
        if (argument == "--help") throw UsageError("");
        if (i + 1 >= arguments.size()) throw UsageError("option " + argument + " needs a value");
        const std::string& value = arguments[++i];
        if (argument == "--dictionary") {
            const std::optional<QString> path = DecodeUtf8(value);
            if (!path) throw UsageError("the dictionary path is not valid UTF-8");
            options.dictionary = *path;
        } else if (argument == "--direction" && (value == "ro-en" || value == "en-ro")) {
            const bool fromRomanian = value == "ro-en";
            options.languages.source = fromRomanian ? Language::Romanian : Language::English;
            options.languages.target = fromRomanian ? Language::English : Language::Romanian;
        } else if (argument == "--spelling" && (value == "i" || value == "a" || value == "d")) {
            options.languages.spelling = value == "i"   ? Spelling::WithI
                                         : value == "a" ? Spelling::WithA
                                                        : Spelling::WithoutDiacritics;
        } else if (argument == "--format" && (value == "rtf" || value == "text")) {
            options.plainText = value == "text";
        } else if (argument == "--dictionary" || argument == "--direction" ||
                   argument == "--spelling" || argument == "--format") {
            throw UsageError(
                std::string("invalid value '").append(value).append("' for ").append(argument));
        } else {
            throw UsageError("unknown option " + argument);
        }
    }
    return options;
}

}  // namespace

int RunLookup(const std::vector<std::string>& arguments, std::istream& input, std::ostream& output,
              std::ostream& errors) {
    try {
        Options options = Parse(arguments);
        if (!options.wordsGiven) {
            for (std::string line; std::getline(input, line);) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                options.words.push_back(line);
            }
        }
        std::vector<QString> words;
        for (std::size_t i = 0; i < options.words.size(); ++i) {
            std::optional<QString> word = DecodeUtf8(options.words[i]);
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
        const Languages& languages = options.languages;
        WordCursor list(db, languages.source, languages.spelling);
        SuffixRules rules(db);
        TranslationDocument document(db);
        // Reading the phrases' keys costs about as much as a few dozen lookups save.
        if (words.size() >= kManyWords) {
            document.ReadPhraseKeys();
            document.ReadSenseNames();
        }

        // Each line as it is made: memory does not grow with the number of words.
        for (const QString& word : words) {
            list.First();
            std::optional<QByteArray> translation;
            ResolveWordForm(rules, list, word, languages.source,
                            [&] { translation = document.Build(list, languages); });
            QByteArray line;
            if (translation) {
                line =
                    options.plainText ? RtfOneLine(*translation).toUtf8() : std::move(*translation);
            }
            output.write(line.constData(), line.size()) << '\n';
        }
        output << std::flush;
        return output ? 0 : 1;
    } catch (const UsageError& e) {
        if (*e.what() == '\0') {
            output << kUsage;
            return 0;
        }
        errors << "velta-lookup: " << VisibleText(std::string_view(e.what())) << '\n' << kUsage;
        return 1;
    } catch (const DatabaseError& e) {
        errors << "velta-lookup: " << VisibleText(std::string_view(e.what())) << '\n';
        return 1;
    }
}
