// A dictionary file's bytes, as a user may be handed them, put through what the program and
// velta-lookup do with it. Seed: a small dictionary velta-mkdict builds (scripts/fuzz).
#include <cstdint>

#include "DictionaryExercise.h"
#include "ScratchDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = WriteScratchDictionary(
        QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!path.isEmpty()) ExerciseDictionaryFile(path);
    return 0;
}
