/*
 * Reads and writes the history choices in the ini file and decides whether a given lookup may be
 * recorded. Missing keys take the defaults: everything recorded.
 */
#include "history/HistorySettings.h"

#include <algorithm>

#include "settings/IniFile.h"

namespace {

const QString kSection = QStringLiteral("History");
const QString kRecord = QStringLiteral("Record");
const QString kRecordCaptured = QStringLiteral("Record captured text");
const QString kMostWords = QStringLiteral("Most words");

}  // namespace

HistorySettings HistorySettings::Read(const IniFile& ini) {
    HistorySettings settings;
    settings.record = ini.ReadBool(kSection, kRecord, true);
    settings.recordCaptured = ini.ReadBool(kSection, kRecordCaptured, true);
    // Zero or a negative number in the file becomes 1, so the limit always leaves room for the
    // latest word.
    settings.mostWords = std::max(1, ini.ReadInteger(kSection, kMostWords, kDefaultMostWords));
    return settings;
}

void HistorySettings::Write(IniFile& ini) const {
    ini.WriteBool(kSection, kRecord, record);
    ini.WriteBool(kSection, kRecordCaptured, recordCaptured);
    ini.WriteInteger(kSection, kMostWords, mostWords);
}

bool MayRecord(const HistorySettings& settings, LookupOrigin origin, bool secretClipboard) {
    if (!settings.record) return false;
    // The clipboard's secret mark and the setting for captured text count only for captured
    // lookups; an asked one passes with history on.
    if (origin != LookupOrigin::Captured) return true;
    return settings.recordCaptured && !secretClipboard;
}
