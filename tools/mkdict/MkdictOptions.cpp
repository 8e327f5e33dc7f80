/*
 * Turns the command line into MkdictOptions and holds the help text. The parser walks the
 * arguments once: it splits off a value after '=', finds the field the option fills, takes the
 * next argument if there is no value yet, and stores it after checks shared by all file options.
 * The first mistake ends parsing with nullopt and a message in *error.
 */
#include "MkdictOptions.h"

QString MkdictUsage() {
    // Some of these promises are kept elsewhere: InputsOf puts the sources before the extracts,
    // and WriteDictionaryFile replaces the output once it is complete. A change there, or to the
    // option names below, needs a change here.
    return QStringLiteral(
        "Usage: velta-mkdict --output FILE [--wiktionary FILE]... [--source FILE]...\n"
        "                    [--ro-affixes FILE] [--en-affixes FILE]\n"
        "\n"
        "Builds a dictionary file.\n"
        "\n"
        "  --output FILE      the dictionary to write; it is replaced only once complete\n"
        "  --source FILE      a file in the project's source format (docs/dictionary-source.md);\n"
        "                     may be repeated, read in the order given, before the extracts\n"
        "  --wiktionary FILE  an English->Romanian extract, 'headword {pos} (gloss) :: "
        "translations';\n"
        "                     may be repeated\n"
        "  --ro-affixes FILE  suffix rules from a Romanian spell-checker affix file (.aff)\n"
        "  --en-affixes FILE  suffix rules from an English spell-checker affix file (.aff)\n"
        "  --help             show this text\n"
        "\n"
        "The file is encrypted with VELTA_DB_PASSWORD, else the first line of vorez.key in the\n"
        "current folder; with neither it is a plain file. Bad input lines are reported as\n"
        "FILE:LINE: what is wrong, and skipped. Exit status 1 when an input cannot be read or\n"
        "the output cannot be written (no output file is left then), 2 for a wrong command "
        "line.\n");
}

// The list must not start with the program's name, which would be refused as an unknown option.
std::optional<MkdictOptions> ParseMkdictOptions(const QStringList& arguments, QString* error) {
    MkdictOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        // Returns before the check for --output, so help can be asked for alone. Arguments after
        // it are not looked at.
        if (name == u"--help" || name == u"-h") {
            options.help = true;
            return options;
        }
        QString value;
        bool hasValue = false;
        // The first '=' splits, so a file name may hold others: "--output=a=b" gives the name
        // "--output" and the value "a=b".
        const qsizetype equals = name.indexOf(u'=');
        if (name.startsWith(u"--") && equals > 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
            hasValue = true;
        }
        // One of the two is set by the chain below, or the function returns; the storing code
        // relies on this when it uses single without a null check.
        QString* single = nullptr;
        QStringList* list = nullptr;
        if (name == u"--output") {
            single = &options.output;
        } else if (name == u"--ro-affixes") {
            single = &options.romanianAffixes;
        } else if (name == u"--en-affixes") {
            single = &options.englishAffixes;
        } else if (name == u"--source") {
            list = &options.sources;
        } else if (name == u"--wiktionary") {
            list = &options.wiktionary;
        } else {
            *error = QStringLiteral("unknown option ") + arguments[i];
            return std::nullopt;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                *error = name + QStringLiteral(" needs a file");
                return std::nullopt;
            }
            // Moving i on keeps the value from being read as an option. It is taken as it stands,
            // even when it begins with dashes.
            value = arguments[++i];
        }
        // Catches "--output=" as well as an empty argument. As no empty value gets stored, an
        // empty field means "not given yet" in the checks for a repeated option and a missing
        // output.
        if (value.isEmpty()) {
            *error = name + QStringLiteral(" needs a file");
            return std::nullopt;
        }
        if (list) {
            list->append(value);
        } else if (!single->isEmpty()) {
            *error = name + QStringLiteral(" given twice");
            return std::nullopt;
        } else {
            *single = value;
        }
    }
    if (options.output.isEmpty()) {
        *error = QStringLiteral("--output FILE is required");
        return std::nullopt;
    }
    return options;
}
