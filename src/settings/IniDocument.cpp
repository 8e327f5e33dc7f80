#include "settings/IniDocument.h"

namespace ini {
namespace {

// Counted in UTF-16 units and applied only when reading; SetValue stores a longer value in full.
constexpr qsizetype kMaxValueLength = 2047;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool HasLineEnd(const QByteArray& bytes) {
    return !bytes.isEmpty() && (bytes.back() == '\n' || bytes.back() == '\r');
}

// Where the line from `pos` ends: its first CR or LF, or the end.
qsizetype LineEndAt(const QByteArray& bytes, qsizetype pos) {
    const qsizetype size = bytes.size();
    while (pos < size && bytes[pos] != '\n' && bytes[pos] != '\r') ++pos;
    return pos;
}

}  // namespace

IniDocument::IniDocument(QByteArray bytes) : m_bytes(std::move(bytes)) { Parse(); }

void IniDocument::Parse() {
    m_lines.clear();
    const qsizetype size = m_bytes.size();
    qsizetype pos = 0;
    while (pos < size) {
        // LF, CRLF and a lone CR (old Mac editors) all end a line.
        const qsizetype contentEnd = LineEndAt(m_bytes, pos);
        qsizetype next = contentEnd;
        if (next < size && m_bytes[next] == '\r') ++next;
        if (next < size && m_bytes[next] == '\n') ++next;
        m_lines.push_back(Classify(pos, contentEnd, next));
        pos = next;
    }
}

IniDocument::Line IniDocument::Classify(qsizetype begin, qsizetype contentEnd,
                                        qsizetype next) const {
    Line line{begin, contentEnd, next};
    qsizetype b = begin;
    // Editors on other systems may leave a byte order mark in front of the first line.
    if (b == 0 && m_bytes.startsWith("\xEF\xBB\xBF")) b = qMin<qsizetype>(3, contentEnd);
    qsizetype e = contentEnd;
    while (b < e && IsBlank(m_bytes[b])) ++b;
    while (e > b && IsBlank(m_bytes[e - 1])) --e;
    // Such lines stay Kind::Other, so lookups pass over them. Only ';' starts a comment: "#a=1" is
    // a key named "#a".
    if (b == e || m_bytes[b] == ';') return line;

    auto trimmed = [this](qsizetype& from, qsizetype& to) {
        while (from < to && IsBlank(m_bytes[from])) ++from;
        while (to > from && IsBlank(m_bytes[to - 1])) --to;
    };

    if (m_bytes[b] == '[') {
        // The name ends at the last ']' so names holding ']' read back as written. A header
        // without ']' (say, cut short by a hand edit) still opens a section named by the rest
        // of the line, so its keys don't spill into the section above.
        qsizetype close = e - 1;
        while (close > b && m_bytes[close] != ']') --close;
        line.nameBegin = b + 1;
        // "[a]b]" gives "a]b", and "[ab" gives "ab".
        line.nameEnd = close > b ? close : e;
        trimmed(line.nameBegin, line.nameEnd);
        line.kind = Kind::Section;
        return line;
    }

    // The search can run past this line, so a hit at or beyond e belongs to later text. The first
    // '=' splits: "a=b=c" is key "a" with value "b=c".
    const qsizetype equals = m_bytes.indexOf('=', b);
    if (equals < 0 || equals >= e) return line;
    line.nameBegin = b;
    line.nameEnd = equals;
    trimmed(line.nameBegin, line.nameEnd);
    if (line.nameBegin == line.nameEnd) return line;
    line.valueBegin = equals + 1;
    line.valueEnd = e;
    // For "k=" the range is empty but still sits right after the '=', which is where SetValue then
    // puts the new value.
    trimmed(line.valueBegin, line.valueEnd);
    line.kind = Kind::Key;
    return line;
}

bool IniDocument::NameIs(const Line& line, QStringView name) const {
    const QString text =
        QString::fromUtf8(m_bytes.constData() + line.nameBegin, line.nameEnd - line.nameBegin);
    // Decoded before comparing, so letters outside ASCII also match in either case.
    return name.compare(text, Qt::CaseInsensitive) == 0;
}

// The first match wins; keys under a repeated header further down are not found.
std::optional<std::size_t> IniDocument::FindSection(QStringView section) const {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Kind::Section && NameIs(m_lines[i], section)) return i;
    }
    return std::nullopt;
}

std::optional<QString> IniDocument::Value(QStringView section, QStringView key) const {
    const auto start = FindSection(section);
    if (!start) return std::nullopt;
    for (std::size_t i = *start + 1; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Kind::Section) break;
        if (line.kind != Kind::Key || !NameIs(line, key)) continue;
        QString value = QString::fromUtf8(m_bytes.constData() + line.valueBegin,
                                          line.valueEnd - line.valueBegin);
        if (value.size() > kMaxValueLength) {
            value.truncate(kMaxValueLength);
            // The cut may fall inside a surrogate pair; dropping the lone first half leaves 2046
            // units.
            if (value.back().isHighSurrogate()) value.chop(1);
        }
        return value;
    }
    return std::nullopt;
}

// The file's first line end, for the lines an edit adds.
QByteArray IniDocument::LineEnd() const {
    const qsizetype end = LineEndAt(m_bytes, 0);
    if (end == m_bytes.size() || m_bytes[end] == '\n') return QByteArrayLiteral("\n");
    if (end + 1 < m_bytes.size() && m_bytes[end + 1] == '\n') return QByteArrayLiteral("\r\n");
    return QByteArrayLiteral("\r");
}

void IniDocument::InsertAfter(std::size_t index, const QByteArray& text) {
    const Line& line = m_lines[index];
    QByteArray insert;
    // Only the last line of a file can lack its line end.
    if (line.next == m_bytes.size() && !HasLineEnd(m_bytes)) insert += LineEnd();
    insert += text;
    // From here the offsets in m_lines are stale, so the caller must run Parse before using them
    // again.
    m_bytes.insert(line.next, insert);
}

void IniDocument::SetValue(QStringView section, QStringView key, QStringView value) {
    const QByteArray eol = LineEnd();
    const QByteArray utf8Value = value.toUtf8();
    if (const auto start = FindSection(section)) {
        // Ends up at the section's last key, or at its header if it has none, so a new key lands
        // above trailing blank lines and comments.
        std::size_t last = *start;
        for (std::size_t i = *start + 1; i < m_lines.size(); ++i) {
            const Line& line = m_lines[i];
            if (line.kind == Kind::Section) break;
            if (line.kind != Kind::Key) continue;
            if (NameIs(line, key)) {
                // Only the trimmed value is replaced: "k = 1" set to 25 becomes "k = 25".
                m_bytes.replace(line.valueBegin, line.valueEnd - line.valueBegin, utf8Value);
                Parse();
                return;
            }
            last = i;
        }
        InsertAfter(last, key.toUtf8() + '=' + utf8Value + eol);
    } else {
        if (!m_bytes.isEmpty() && !HasLineEnd(m_bytes)) m_bytes += eol;
        m_bytes += '[' + section.toUtf8() + ']' + eol + key.toUtf8() + '=' + utf8Value + eol;
    }
    Parse();
}

}  // namespace ini
