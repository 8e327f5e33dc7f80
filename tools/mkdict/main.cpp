#include <malloc.h>
#include <unistd.h>

#include <QDir>
#include <cstdio>
#include <stdexcept>

#include "BuildLog.h"
#include "DictionaryBuild.h"
#include "MkdictOptions.h"
#include "dictionary/DatabasePassword.h"
#include "text/VisibleText.h"

int main(int argc, char** argv) {
    // The builder's tables grow to tens of megabytes by doubling. The allocator
    // would soon serve blocks that size from its heap, where each outgrown one
    // stays as a hole; kept apart (mapped), each goes back when it is outgrown.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
    QString error;
    const std::optional<MkdictOptions> options = ParseMkdictOptions(arguments, &error);
    if (!options) {
        std::fprintf(stderr, "velta-mkdict: %s\n%s", VisibleText(error).toLocal8Bit().constData(),
                     MkdictUsage().toLocal8Bit().constData());
        return 2;
    }
    if (options->help) {
        std::fputs(MkdictUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    BuildLog log(stderr, isatty(STDERR_FILENO) == 1);
    try {
        return BuildDictionary(*options, DatabasePassword(QDir::currentPath()), log);
    } catch (const std::length_error&) {
        // Thrown while reading, before anything is written.
        std::fputs("velta-mkdict: the inputs hold more text than a dictionary can\n", stderr);
        return 1;
    }
}
