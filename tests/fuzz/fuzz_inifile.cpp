// Feeds arbitrary bytes to the settings reader, then checks one write: the written key reads
// back, and nothing else the reader saw before has changed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "settings/IniFile.h"

using namespace Qt::StringLiterals;

namespace {

// One-letter names so that mutations hit real sections and keys often.
const QString kSections[] = {u"L"_s, u"s"_s, u""_s};
const QString kKeys[] = {u"k"_s, u"N"_s};

// Every write syncs to disk; on tmpfs that costs nothing, which keeps the fuzzer fast.
QString ScratchTemplate() {
    const QFileInfo shm(u"/dev/shm"_s);
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + u"/fuzz_inifile-XXXXXX"_s;
}

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir(ScratchTemplate());
    const QString path = dir.filePath(u"velta.ini"_s);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fail("cannot write input");
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }

    IniFile ini(path);
    QString before[std::size(kSections)][std::size(kKeys)];
    for (std::size_t s = 0; s < std::size(kSections); ++s) {
        for (std::size_t k = 0; k < std::size(kKeys); ++k) {
            before[s][k] = ini.ReadString(kSections[s], kKeys[k], u"<none>"_s);
            ini.ReadInteger(kSections[s], kKeys[k], 0);
            ini.ReadBool(kSections[s], kKeys[k], false);
        }
    }

    const std::size_t ws = size > 0 ? data[0] % std::size(kSections) : 0;
    const std::size_t wk = size > 1 ? data[1] % std::size(kKeys) : 0;
    const QString value = u"v"_s + QString::number(size);
    ini.WriteString(kSections[ws], kKeys[wk], value);

    for (std::size_t s = 0; s < std::size(kSections); ++s) {
        for (std::size_t k = 0; k < std::size(kKeys); ++k) {
            const QString now = ini.ReadString(kSections[s], kKeys[k], u"<none>"_s);
            const bool written = kSections[s].compare(kSections[ws], Qt::CaseInsensitive) == 0 &&
                                 kKeys[k].compare(kKeys[wk], Qt::CaseInsensitive) == 0;
            if (written && now != value) Fail("written value does not read back");
            if (!written && now != before[s][k]) Fail("write changed another key");
        }
    }
    return 0;
}
