#include "DictionaryBuild.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "AffixRules.h"
#include "LinePieces.h"
#include "RemovedOnInterrupt.h"
#include "SourceReader.h"
#include "WiktionaryReader.h"
#include "dictionary/DictionaryWriter.h"
#include "settings/RegularFile.h"

namespace {

enum class Kind { Source, Wiktionary, RomanianAffixes, EnglishAffixes };

struct Input {
    Kind kind;
    QString path;
    QByteArray bytes;
    // An extract is read in pieces while it is taken in: it is most of the input.
    std::optional<LinePieces> pieces;
};

std::vector<Input> InputsOf(const MkdictOptions& options) {
    std::vector<Input> inputs;
    for (const QString& path : options.sources) inputs.push_back({Kind::Source, path, {}, {}});
    for (const QString& path : options.wiktionary)
        inputs.push_back({Kind::Wiktionary, path, {}, {}});
    if (!options.romanianAffixes.isEmpty()) {
        inputs.push_back({Kind::RomanianAffixes, options.romanianAffixes, {}, {}});
    }
    if (!options.englishAffixes.isEmpty()) {
        inputs.push_back({Kind::EnglishAffixes, options.englishAffixes, {}, {}});
    }
    return inputs;
}

// Far above the largest extract (a few megabytes); also what memory can hold.
constexpr qint64 kMaxInputBytes = qint64{256} << 20;

void CannotRead(const Input& input, const QString& problem, BuildLog& log) {
    log.Error(QStringLiteral("cannot read ") + input.path + QStringLiteral(": ") + problem);
}

// Reads (or opens) all inputs before anything is taken in, so that a missing one costs nothing.
bool ReadAll(std::vector<Input>& inputs, BuildLog& log) {
    for (Input& input : inputs) {
        QString problem;
        if (input.kind == Kind::Wiktionary) {
            input.pieces = LinePieces::Open(input.path, kMaxInputBytes, &problem);
            if (input.pieces) continue;
        } else if (std::optional<QByteArray> bytes =
                       ReadRegularFile(input.path, kMaxInputBytes, &problem)) {
            input.bytes = std::move(*bytes);
            continue;
        }
        CannotRead(input, problem, log);
        return false;
    }
    return true;
}

bool ReadWiktionary(Input& input, WiktionaryReader& reader, BuildLog& log) {
    QString problem;
    qsizetype lines = 0;
    for (;;) {
        const std::optional<QByteArray> piece = input.pieces->Next(&problem);
        if (!piece) {
            CannotRead(input, problem, log);
            return false;
        }
        if (piece->isEmpty()) break;
        lines = reader.Read(input.path, *piece, lines);
    }
    input.pieces.reset();
    return true;
}

bool AddRules(const Input& input, DictionaryContent& content, BuildLog& log) {
    const auto rules = ReadSuffixRules(input.path, input.bytes, log);
    if (!rules) return false;
    const auto language = input.kind == Kind::RomanianAffixes ? DictionaryWriter::Romanian
                                                              : DictionaryWriter::English;
    for (const SuffixRule& rule : *rules) content.AddRule(language, rule.deriv, rule.inf);
    return true;
}

// Empty when the output is missing or a regular file; else what is wrong.
QString ReplaceableOutput(const QString& output) {
    struct stat status {};
    if (::lstat(QFile::encodeName(output).constData(), &status) != 0 || S_ISREG(status.st_mode)) {
        return {};
    }
    // The rename would put a file in place of a link, a device or a FIFO.
    return QStringLiteral("will not replace ") + output + QStringLiteral(": not a regular file");
}

}  // namespace

QString WriteDictionaryFile(DictionaryContent content, const QString& output,
                            const QString& password) {
    const QFileInfo target(output);
    const QDir folder = target.absoluteDir();
    if (!folder.exists()) return QStringLiteral("no folder ") + folder.path();
    if (QString problem = ReplaceableOutput(output); !problem.isEmpty()) return problem;
    QTemporaryFile temp(folder.filePath(u'.' + target.fileName() + QStringLiteral(".XXXXXX")));
    if (!temp.open()) {
        return QStringLiteral("cannot create a file in ") + folder.path() + QStringLiteral(": ") +
               temp.errorString();
    }
    temp.close();
    const QString tempPath = temp.fileName();
    const RemovedOnInterrupt interrupted(tempPath);
    try {
        Database db(tempPath, Database::Mode::Create, password);
        // The file is new and thrown away on failure: a rollback journal buys
        // nothing. The commit still waits for the disk: the rename replaces the
        // user's working dictionary, which a crash must not leave cut short.
        db.Execute("PRAGMA journal_mode=OFF");
        // Sorting an index in memory, the engine works alone, record by malloc'd
        // record, and holds the whole index at once; through temporary files it
        // sorts runs on helper threads. It does not encrypt those files: only
        // for a plain dictionary.
        if (password.isEmpty()) db.Execute("PRAGMA temp_store=FILE");
        DictionaryWriter writer(db);
        std::move(content).WriteTo(writer);
        writer.Finish();
    } catch (const DatabaseError& e) {
        QFile::remove(tempPath + QStringLiteral("-journal"));
        return QStringLiteral("cannot write ") + output + QStringLiteral(": ") +
               QString::fromUtf8(e.what());
    }
    QFile::setPermissions(
        tempPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // rename(2) replaces the old file in one step, which QFile::rename does not.
    if (std::rename(QFile::encodeName(tempPath).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        return QStringLiteral("cannot replace ") + output + QStringLiteral(": ") +
               QString::fromLocal8Bit(std::strerror(errno));
    }
    temp.setAutoRemove(false);
    return {};
}

int BuildDictionary(const MkdictOptions& options, const QString& password, BuildLog& log) {
    if (const QString problem = ReplaceableOutput(options.output); !problem.isEmpty()) {
        log.Error(problem);
        return 1;
    }
    std::vector<Input> inputs = InputsOf(options);
    if (!ReadAll(inputs, log)) return 1;

    qint64 total = 0;
    for (const Input& input : inputs) {
        total += input.pieces ? input.pieces->Size() : input.bytes.size();
    }
    log.StartProgress(total);
    DictionaryContent content;
    SourceReader sources(content, log);
    std::optional<WiktionaryReader> wiktionary;
    for (Input& input : inputs) {
        switch (input.kind) {
            case Kind::Source:
                sources.Read(input.path, input.bytes);
                break;
            case Kind::Wiktionary:
                if (!wiktionary) wiktionary.emplace(content, log);
                if (!ReadWiktionary(input, *wiktionary, log)) {
                    log.EndProgress();
                    return 1;
                }
                break;
            case Kind::RomanianAffixes:
            case Kind::EnglishAffixes:
                if (!AddRules(input, content, log)) {
                    log.EndProgress();
                    return 1;
                }
                break;
        }
        // Read into the content: the file's bytes are not needed while writing.
        input.bytes = QByteArray();
    }
    log.EndProgress();

    const QString built = QStringLiteral(
                              "%1 lines read, %2 senses, %3 Romanian and %4 English words, "
                              "%5 phrases, %6 rules, %7 forms, %8 spellings built; ")
                              .arg(log.LinesRead())
                              .arg(content.SenseCount())
                              .arg(content.RomanianWordCount())
                              .arg(content.EnglishWordCount())
                              .arg(content.PhraseCount())
                              .arg(content.RuleCount())
                              .arg(content.FormCount())
                              .arg(content.SpellingCount());
    const QString problem = WriteDictionaryFile(std::move(content), options.output, password);
    if (!problem.isEmpty()) {
        log.Error(problem);
        return 1;
    }
    // The file is complete: a reader of the log that went away no longer ends
    // the run with SIGPIPE; the summary is then lost, and the run succeeded.
    std::signal(SIGPIPE, SIG_IGN);
    log.Summary(built + QStringLiteral("%1 lines and %2 translations skipped; "
                                       "%3 Cyrillic headwords left out, %4 stress marks removed")
                            .arg(log.LinesSkipped())
                            .arg(log.PartsSkipped())
                            .arg(log.CyrillicLeftOut())
                            .arg(log.StressRemoved()));
    return 0;
}
