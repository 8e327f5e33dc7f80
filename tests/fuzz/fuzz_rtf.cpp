// Feeds arbitrary bytes to the RTF reader and checks what it promises for any input: runs are
// never empty and never split between equal formats, and the model stays within the input's
// size (no input byte yields more than one UTF-16 unit or one paragraph).
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "text/RtfPlainText.h"
#include "text/RtfReader.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RtfDocument document =
        RtfReader::Read(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    qsizetype units = 0;
    for (const RtfParagraph& paragraph : document.paragraphs) {
        for (qsizetype i = 0; i < paragraph.runs.size(); ++i) {
            const RtfRun& run = paragraph.runs[i];
            if (run.text.isEmpty()) Fail("empty run");
            if (i > 0 && run.SameFormat(paragraph.runs[i - 1])) Fail("runs not merged");
            if (!(run.pointSize > 0)) Fail("font size not positive");
            units += run.text.size();
        }
    }
    if (units > qsizetype(size)) Fail("more text than input");
    if (document.paragraphs.size() > qsizetype(size)) Fail("more paragraphs than input");
    RtfPlainText(document);
    return 0;
}
