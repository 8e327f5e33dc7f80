/*
 * Turns RTF bytes into paragraphs of formatted runs in one forward pass. The main loop hands each
 * byte to group, escape or text handling; control words change the current state or the font and
 * colour tables, and text is decoded and appended to the open paragraph. An opening brace saves a
 * copy of the state and its closing brace brings it back, so formatting ends with its group. Fonts
 * and colours are looked up when text is appended, so a table must be read before the text that
 * refers to it.
 */
#include "text/RtfReader.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/CodePage.h"

namespace {

// Deeper groups share the state of the deepest tracked one: real documents nest a few
// dozen levels, and a fixed bound keeps the stack small whatever the input.
constexpr std::size_t kMaxDepth = 4096;
constexpr int kDefaultHalfPoints = 24;
constexpr int kMaxHalfPoints = 3276;

// Where the current group's bytes go. It is part of State, so inner groups inherit it and the
// closing brace ends it.
enum class Destination : std::uint8_t { Text, FontTable, ColorTable, Skip };

enum class Word : std::uint8_t {
    Ansicpg,
    DefaultFont,
    FontTable,
    ColorTable,
    SkipGroup,
    Font,
    Charset,
    CodePageNumber,
    Red,
    Green,
    Blue,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Hidden,
    FontSize,
    Color,
    LeftIndent,
    UnicodeSkip,
    Unicode,
    Plain,
    Pard,
    Par,
    Binary,
    Character,
};

// The character is read for Word::Character alone; for the other words it stays 0.
struct Keyword {
    Word word;
    char16_t character = 0;
};

// Built once, on the first call. The keys are views of string literals, so they stay valid as long
// as the table does. Lookup is case-sensitive: \B is not \b.
const std::unordered_map<std::string_view, Keyword>& Keywords() {
    static const std::unordered_map<std::string_view, Keyword> table = [] {
        std::unordered_map<std::string_view, Keyword> t = {
            {"ansicpg", {Word::Ansicpg}},
            {"deff", {Word::DefaultFont}},
            {"fonttbl", {Word::FontTable}},
            {"colortbl", {Word::ColorTable}},
            {"f", {Word::Font}},
            {"fcharset", {Word::Charset}},
            {"cpg", {Word::CodePageNumber}},
            {"red", {Word::Red}},
            {"green", {Word::Green}},
            {"blue", {Word::Blue}},
            {"b", {Word::Bold}},
            {"i", {Word::Italic}},
            {"ulnone", {Word::UnderlineNone}},
            {"v", {Word::Hidden}},
            {"fs", {Word::FontSize}},
            {"cf", {Word::Color}},
            {"li", {Word::LeftIndent}},
            {"uc", {Word::UnicodeSkip}},
            {"u", {Word::Unicode}},
            {"plain", {Word::Plain}},
            {"pard", {Word::Pard}},
            {"par", {Word::Par}},
            {"row", {Word::Par}},
            {"nestrow", {Word::Par}},
            {"bin", {Word::Binary}},
            {"line", {Word::Character, u'\u2028'}},
            {"tab", {Word::Character, u'\t'}},
            {"cell", {Word::Character, u'\t'}},
            {"nestcell", {Word::Character, u'\t'}},
            {"emdash", {Word::Character, u'\u2014'}},
            {"endash", {Word::Character, u'\u2013'}},
            {"emspace", {Word::Character, u'\u2003'}},
            {"enspace", {Word::Character, u'\u2002'}},
            {"qmspace", {Word::Character, u'\u2005'}},
            {"bullet", {Word::Character, u'\u2022'}},
            {"lquote", {Word::Character, u'\u2018'}},
            {"rquote", {Word::Character, u'\u2019'}},
            {"ldblquote", {Word::Character, u'\u201C'}},
            {"rdblquote", {Word::Character, u'\u201D'}},
            {"zwj", {Word::Character, u'\u200D'}},
            {"zwnj", {Word::Character, u'\u200C'}},
            {"ltrmark", {Word::Character, u'\u200E'}},
            {"rtlmark", {Word::Character, u'\u200F'}},
        };
        for (std::string_view u : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                                   "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd",
                                   "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"}) {
            t.emplace(u, Keyword{Word::Underline});
        }
        // Destinations whose text is not part of what the document shows.
        for (std::string_view d : {"info",
                                   "stylesheet",
                                   "pict",
                                   "header",
                                   "headerl",
                                   "headerr",
                                   "headerf",
                                   "footer",
                                   "footerl",
                                   "footerr",
                                   "footerf",
                                   "fldinst",
                                   "footnote",
                                   "annotation",
                                   "object",
                                   "filetbl",
                                   "revtbl",
                                   "listtable",
                                   "listoverridetable",
                                   "rsidtbl",
                                   "xmlnstbl",
                                   "themedata",
                                   "colorschememapping",
                                   "latentstyles",
                                   "datastore",
                                   "nonshppict"}) {
            t.emplace(d, Keyword{Word::SkipGroup});
        }
        return t;
    }();
    return table;
}

// Only the code pages a document can sensibly name; every other number reads as 1252,
// which also keeps CodePage's cache from growing with whatever numbers the input holds.
const CodePage& PageFor(int number) {
    switch (number) {
        case 437:
        case 850:
        case 852:
        case 866:
        case 874:
        case 1250:
        case 1251:
        case 1252:
        case 1253:
        case 1254:
        case 1255:
        case 1256:
        case 1257:
        case 1258:
            return CodePage::Get(number);
        default:
            return CodePage::Get(1252);
    }
}

// What a group inherits and gives back at its closing brace. Anything that must outlive a group,
// such as the tables, the pending surrogate and the open paragraph, is kept in Parser instead.
struct State {
    Destination destination = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hidden = false;
    int halfPoints = kDefaultHalfPoints;
    int color = 0;
    int font = -1;  // the document's default font
    int leftIndent = 0;
    int unicodeSkip = 1;
};

// The null page is resolved at each decoding rather than when the entry is read, so such a font
// also follows an \ansicpg that comes later.
struct Font {
    QString name;
    const CodePage* page = nullptr;  // the document's default code page
};

// Plain ASCII ranges, so the result depends neither on the locale nor on whether char is signed.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Must match the cases that Run handles itself: if a byte listed here reached TextSpan, the span
// would be empty, the position would not move and Run would loop forever.
bool IsSpecial(char c) { return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n'; }

// Control characters other than tab carry nothing a reader sees.
bool IsShown(char16_t unit) { return (unit >= 0x20 || unit == u'\t') && unit != 0x7F; }

// Returns -1 for anything but a hex digit, which is how Escape finds the end of a \'hh value.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// What decides a run's format, cheap to compare; tables counts the changes to the font
// and colour tables, which the numbers refer to.
struct FormatKey {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0;
    int color = 0;
    int font = 0;
    std::uint64_t tables = 0;

    friend bool operator==(const FormatKey&, const FormatKey&) = default;
};

class Parser {
  public:
    explicit Parser(QByteArrayView in) : m_in(in) {}

    // Stops at the end of input or when the outermost group closes. Call it once per object, since
    // the document is moved out.
    RtfDocument Run() {
        while (m_pos < m_in.size() && !m_done) {
            const char c = m_in[m_pos++];
            switch (c) {
                case '{':
                    OpenGroup();
                    break;
                case '}':
                    CloseGroup();
                    break;
                case '\\':
                    Escape();
                    break;
                case '\r':
                case '\n':
                    break;
                default:
                    // Steps back so that the span starts with the byte just taken.
                    --m_pos;
                    TextSpan();
            }
        }
        // A high surrogate still waiting here will get no partner; it becomes U+FFFD and may
        // itself create the last run, so this comes before the check for an unfinished paragraph.
        FlushHighSurrogate();
        if (!m_paragraph.runs.isEmpty()) m_doc.paragraphs.append(std::move(m_paragraph));
        return std::move(m_doc);
    }

  private:
    // Entered with the position just after the backslash. A backslash that ends the input is
    // dropped.
    void Escape() {
        if (m_pos >= m_in.size()) return;
        const char c = m_in[m_pos];
        if (IsLetter(c)) {
            ReadControlWord();
            return;
        }
        ++m_pos;
        if (c == '\'') {
            // Takes one or two hex digits: \'e9 gives 0xE9, and \'4 before a non-digit gives 4.
            // With no digit nothing is emitted, and what follows is read as ordinary input.
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_pos < m_in.size() && HexValue(m_in[m_pos]) >= 0) {
                value = value * 16 + HexValue(m_in[m_pos++]);
                ++digits;
            }
            // The digits are consumed before the skip is tested, so a dropped \'hh counts as one
            // fallback character and leaves no digits behind as text.
            if (digits > 0 && !SkipFallback()) Byte(static_cast<std::uint8_t>(value), false);
            return;
        }
        // Marks the whole group as ignorable, known word or not. The closing brace restores the
        // outer destination.
        if (c == '*') {
            m_skip = 0;
            m_state.destination = Destination::Skip;
            return;
        }
        if (c == '\r' || c == '\n') {
            // A backslash before a line end stands for \par.
            ControlWord("par", false, 0);
            return;
        }
        // From here on each symbol counts as one fallback character, even \-, which prints
        // nothing.
        if (SkipFallback()) return;
        switch (c) {
            case '-':
                return;
            case '~':
                EmitUnit(u'\u00A0');
                return;
            case '_':
                EmitUnit(u'\u2011');
                return;
            default:
                // Covers \{, \} and \\, which stand for themselves. Passing raw as false keeps an
                // escaped semicolon from ending a table entry.
                Byte(static_cast<std::uint8_t>(c), false);
        }
    }

    // Reads letters, an optional signed number and one delimiting space. For \li-360 followed by a
    // space, the name is li, the parameter is -360 and the space is swallowed; a second space
    // would be text.
    void ReadControlWord() {
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && IsLetter(m_in[m_pos])) ++m_pos;
        const std::string_view name(m_in.data() + start, static_cast<std::size_t>(m_pos - start));
        bool negative = false;
        // The minus belongs to the word only when a digit follows; otherwise it is left in the
        // input as text.
        if (m_pos + 1 < m_in.size() && m_in[m_pos] == '-' && IsDigit(m_in[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        bool hasParameter = false;
        std::int64_t value = 0;
        while (m_pos < m_in.size() && IsDigit(m_in[m_pos])) {
            hasParameter = true;
            // The cap keeps value * 10 from overflowing however many digits come, while still
            // lying beyond the int range, so an overlong number ends up as INT_MAX or INT_MIN
            // below.
            value = std::min<std::int64_t>(value * 10 + (m_in[m_pos++] - '0'), INT64_C(1) << 40);
        }
        if (m_pos < m_in.size() && m_in[m_pos] == ' ') ++m_pos;
        const int parameter = static_cast<int>(negative ? std::max<std::int64_t>(-value, INT_MIN)
                                                        : std::min<std::int64_t>(value, INT_MAX));
        ControlWord(name, hasParameter, parameter);
    }

    // Applies one control word to the state or the tables. A missing parameter arrives as 0, so
    // words for which \b and \b0 differ must look at hasParameter.
    void ControlWord(std::string_view name, bool hasParameter, int parameter) {
        // Any control word ends the fallback skipping, even an unknown one, so this comes before
        // the lookup.
        m_skip = 0;
        const auto found = Keywords().find(name);
        if (found == Keywords().end()) return;
        const Keyword keyword = found->second;
        // Handled ahead of the skip test because \bin also occurs inside skipped pictures: its
        // bytes must be jumped over there too, or a brace among them would upset the group count.
        if (keyword.word == Word::Binary) {
            // Raw bytes follow; they may hold braces and backslashes.
            if (hasParameter && parameter > 0) {
                // Bounded by what is left, so a count larger than the input moves to its end and
                // not past it.
                m_pos += std::min<qsizetype>(parameter, m_in.size() - m_pos);
            }
            return;
        }
        // Inside a skipped group no word may act; otherwise a \fonttbl in it, say, would turn
        // reading back on.
        if (m_state.destination == Destination::Skip) return;
        const bool on = !hasParameter || parameter != 0;
        switch (keyword.word) {
            case Word::Ansicpg:
                m_defaultPage = &PageFor(parameter);
                break;
            case Word::DefaultFont:
                m_defaultFont = parameter;
                break;
            case Word::FontTable:
                m_state.destination = Destination::FontTable;
                break;
            case Word::ColorTable:
                m_state.destination = Destination::ColorTable;
                // A new table replaces the old one. The count of table changes goes up so that
                // Append does not take an equal colour number for the same colour.
                m_colors.clear();
                m_colorPending = false;
                ++m_tables;
                break;
            case Word::SkipGroup:
                m_state.destination = Destination::Skip;
                break;
            case Word::Font:
                // The same word opens an entry inside the font table and selects a font everywhere
                // else.
                if (m_state.destination == Destination::FontTable) {
                    StartFont(parameter);
                } else {
                    m_state.font = parameter;
                }
                break;
            case Word::Charset:
                if (m_state.destination == Destination::FontTable && m_fontEntry) {
                    // 1 is "the default charset": the document's code page.
                    m_fonts[*m_fontEntry].page =
                        parameter == 1 ? nullptr : &CodePage::ForRtfCharset(parameter);
                }
                break;
            case Word::CodePageNumber:
                if (m_state.destination == Destination::FontTable && m_fontEntry) {
                    m_fonts[*m_fontEntry].page = &PageFor(parameter);
                }
                break;
            case Word::Red:
                SetComponent(m_pendingColor.red, parameter);
                break;
            case Word::Green:
                SetComponent(m_pendingColor.green, parameter);
                break;
            case Word::Blue:
                SetComponent(m_pendingColor.blue, parameter);
                break;
            case Word::Bold:
                m_state.bold = on;
                break;
            case Word::Italic:
                m_state.italic = on;
                break;
            case Word::Underline:
                m_state.underline = on;
                break;
            case Word::UnderlineNone:
                m_state.underline = false;
                break;
            case Word::Hidden:
                m_state.hidden = on;
                break;
            case Word::FontSize:
                m_state.halfPoints = hasParameter && parameter > 0
                                         ? std::min(parameter, kMaxHalfPoints)
                                         : kDefaultHalfPoints;
                break;
            case Word::Color:
                m_state.color = parameter;
                break;
            case Word::LeftIndent:
                m_state.leftIndent = parameter;
                break;
            case Word::UnicodeSkip:
                m_state.unicodeSkip = std::max(parameter, 0);
                break;
            case Word::Unicode:
                if (hasParameter) {
                    const int unit = parameter < 0 ? parameter + 65536 : parameter;
                    EmitUnit(unit >= 0 && unit <= 0xFFFF ? static_cast<char16_t>(unit) : u'\uFFFD');
                    // Set after emitting and even for hidden text, since the fallback characters
                    // follow in either case.
                    m_skip = m_state.unicodeSkip;
                }
                break;
            case Word::Plain: {
                // Resets the character formatting, hidden included, but keeps what is not
                // character formatting. Losing the destination here would make the rest of a font
                // table come out as text.
                State plain;
                plain.destination = m_state.destination;
                plain.leftIndent = m_state.leftIndent;
                plain.unicodeSkip = m_state.unicodeSkip;
                m_state = plain;
                break;
            }
            case Word::Pard:
                m_state.leftIndent = 0;
                break;
            case Word::Par:
                if (m_state.destination == Destination::Text) EndParagraph();
                break;
            case Word::Character:
                EmitUnit(keyword.character);
                break;
            case Word::Binary:
                break;
        }
    }

    // The current state stays in force inside the group; only a copy is pushed for the closing
    // brace.
    void OpenGroup() {
        m_skip = 0;
        if (m_stack.size() >= kMaxDepth) {
            // Counting the untracked groups keeps braces paired: the closing brace of group 4097
            // lowers this count, and only the next one pops the state of group 4096.
            ++m_overflow;
            return;
        }
        m_stack.push_back(m_state);
    }

    void CloseGroup() {
        m_skip = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        // A closing brace without an opening one is ignored, and reading goes on.
        if (m_stack.empty()) return;
        // Taken before the state is restored, as it tells whether a font name without its
        // semicolon has to be finished.
        const Destination closing = m_state.destination;
        m_state = m_stack.back();
        m_stack.pop_back();
        if (closing == Destination::FontTable) FinishFontName();
        // The outermost group has closed, which ends Run's loop.
        if (m_stack.empty()) m_done = true;
    }

    // Plain text up to the next brace, backslash or line end, taken in one piece: most of
    // a document is text, and a run is looked up once per piece, not per byte.
    void TextSpan() {
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && !IsSpecial(m_in[m_pos])) ++m_pos;
        QByteArrayView span = m_in.sliced(start, m_pos - start);
        while (!span.isEmpty() && SkipFallback()) span = span.sliced(1);
        if (span.isEmpty()) return;
        // The tables need byte-by-byte handling because a semicolon ends an entry there.
        if (m_state.destination != Destination::Text) {
            for (char c : span) Byte(static_cast<std::uint8_t>(c), true);
            return;
        }
        // Tested after the skipping, so hidden text still uses up its fallback characters.
        if (m_state.hidden) return;
        // Reached only when real text follows, so dropped fallback between the two halves of a
        // surrogate pair does not split it.
        FlushHighSurrogate();
        // Code page tables hold no surrogates, so the piece needs no pairing.
        const CodePage& page = CurrentPage();
        QString text;
        text.reserve(span.size());
        for (char c : span) {
            const char16_t unit = page.Decode(static_cast<std::uint8_t>(c));
            if (IsShown(unit)) text.append(QChar(unit));
        }
        if (!text.isEmpty()) Append(text);
    }

    // After \uN: true while the fallback characters that follow are being dropped.
    bool SkipFallback() {
        if (m_skip <= 0) return false;
        --m_skip;
        return true;
    }

    // The raw flag tells a byte standing in the input as itself from one written as an escape;
    // only a raw semicolon ends a font or colour entry.
    void Byte(std::uint8_t byte, bool raw) {
        switch (m_state.destination) {
            case Destination::Skip:
                return;
            case Destination::ColorTable:
                if (raw && byte == ';') EndColor();
                return;
            case Destination::FontTable:
                if (raw && byte == ';') {
                    FinishFontName();
                    return;
                }
                break;
            case Destination::Text:
                break;
        }
        EmitUnit(CurrentPage().Decode(byte));
    }

    // In the font table the entry being read decides, so a name is decoded in the charset given
    // ahead of it. Elsewhere the selected font decides. An unknown font or one without a page
    // falls back to the document's page.
    const CodePage& CurrentPage() const {
        int number = m_state.font < 0 ? m_defaultFont : m_state.font;
        if (m_state.destination == Destination::FontTable) {
            if (!m_fontEntry) return *m_defaultPage;
            number = *m_fontEntry;
        }
        const auto font = m_fonts.find(number);
        return font != m_fonts.end() && font->second.page ? *font->second.page : *m_defaultPage;
    }

    // Takes one UTF-16 unit and routes it by destination: to the font name, to the paragraph, or
    // nowhere.
    void EmitUnit(char16_t unit) {
        if (m_state.destination == Destination::FontTable) {
            // After the semicolon the name is closed, and further characters are dropped until the
            // next \f.
            if (m_fontEntry && !m_fontNamed && (unit >= 0x20 || unit == u'\t')) {
                m_fontName.append(QChar(unit));
            }
            return;
        }
        if (m_state.destination != Destination::Text || m_state.hidden) return;
        if (QChar::isHighSurrogate(unit)) {
            FlushHighSurrogate();
            m_highSurrogate = unit;
            return;
        }
        if (QChar::isLowSurrogate(unit)) {
            if (m_highSurrogate == 0) {
                Append(u"\uFFFD");
                return;
            }
            const char16_t pair[2] = {m_highSurrogate, unit};
            m_highSurrogate = 0;
            Append(QStringView(pair, 2));
            return;
        }
        FlushHighSurrogate();
        if (IsShown(unit)) Append(QStringView(&unit, 1));
    }

    // The pending unit is cleared before Append, so it is replaced by U+FFFD exactly once.
    void FlushHighSurrogate() {
        if (m_highSurrogate == 0) return;
        m_highSurrogate = 0;
        Append(u"\uFFFD");
    }

    // Adds text to the last run when the format is unchanged, else starts a new one. The key
    // comparison avoids building a format with its font name for each piece.
    void Append(QStringView text) {
        QList<RtfRun>& runs = m_paragraph.runs;
        const FormatKey key = CurrentKey();
        if (!runs.isEmpty() && key == m_lastKey) {
            runs.last().text.append(text);
        } else {
            RtfRun format = CurrentFormat();
            // Different keys can still mean the same look, for example two colour numbers that
            // both give the default colour, so the formats themselves are compared before the text
            // is split.
            if (!runs.isEmpty() && runs.last().SameFormat(format)) {
                runs.last().text.append(text);
            } else {
                format.text = text.toString();
                runs.append(std::move(format));
            }
            m_lastKey = key;
        }
        // Kept up to date with each piece, so a last paragraph without a closing \par has an
        // indent too.
        m_paragraph.leftIndent = m_state.leftIndent;
    }

    // The default font is resolved to its number here, so a run after \plain can join one that
    // named the same font outright.
    FormatKey CurrentKey() const {
        return {m_state.bold,      m_state.italic,
                m_state.underline, m_state.halfPoints,
                m_state.color,     m_state.font < 0 ? m_defaultFont : m_state.font,
                m_tables};
    }

    RtfRun CurrentFormat() const {
        RtfRun run;
        run.bold = m_state.bold;
        run.italic = m_state.italic;
        run.underline = m_state.underline;
        // Sizes are in half points: \fs25 gives 12.5.
        run.pointSize = m_state.halfPoints / 2.0;
        // A number outside the table, negative ones included, leaves the run's colour unset.
        if (m_state.color >= 0 && static_cast<std::size_t>(m_state.color) < m_colors.size()) {
            run.color = m_colors[static_cast<std::size_t>(m_state.color)];
        }
        const auto font = m_fonts.find(m_state.font < 0 ? m_defaultFont : m_state.font);
        if (font != m_fonts.end()) run.fontName = font->second.name;
        return run;
    }

    // Appends the paragraph even when it has no runs, so blank lines survive; only the unfinished
    // one at the end of Run is dropped when empty.
    void EndParagraph() {
        FlushHighSurrogate();
        m_paragraph.leftIndent = m_state.leftIndent;
        m_doc.paragraphs.append(std::move(m_paragraph));
        m_paragraph = RtfParagraph();
    }

    // Finishes the previous entry first, in case its semicolon was missing. A number defined twice
    // keeps the later definition.
    void StartFont(int number) {
        FinishFontName();
        ++m_tables;
        m_fonts[number] = Font();
        m_fontEntry = number;
        m_fontName.clear();
        m_fontNamed = false;
    }

    void FinishFontName() {
        // Both the semicolon and the closing brace lead here; the flag makes the second call do
        // nothing.
        if (!m_fontEntry || m_fontNamed) return;
        m_fonts[*m_fontEntry].name = m_fontName.trimmed();
        m_fontNamed = true;
        ++m_tables;
    }

    // Outside the colour table the component words have no effect. Values are clamped, so 300 is
    // stored as 255.
    void SetComponent(std::uint8_t& component, int value) {
        if (m_state.destination != Destination::ColorTable) return;
        component = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
        m_colorPending = true;
    }

    // Entries are numbered by position: in a table holding ;\red255; the first semicolon makes
    // entry 0 empty and the second makes entry 1 red, so \cf1 selects red.
    void EndColor() {
        // An entry without components is "auto": the default text colour.
        m_colors.push_back(m_colorPending ? std::optional(m_pendingColor) : std::nullopt);
        ++m_tables;
        m_pendingColor = RtfColor();
        m_colorPending = false;
    }

    // Only a view: the caller's bytes must stay alive until Run returns.
    QByteArrayView m_in;
    qsizetype m_pos = 0;
    bool m_done = false;

    std::vector<State> m_stack;
    State m_state;
    std::size_t m_overflow = 0;
    int m_skip = 0;
    // 0 means that no high surrogate is waiting.
    char16_t m_highSurrogate = 0;

    const CodePage* m_defaultPage = &CodePage::Get(1252);
    int m_defaultFont = 0;
    std::map<int, Font> m_fonts;
    std::optional<int> m_fontEntry;
    QString m_fontName;
    bool m_fontNamed = false;

    std::vector<std::optional<RtfColor>> m_colors;
    RtfColor m_pendingColor;
    bool m_colorPending = false;
    std::uint64_t m_tables = 0;
    // Describes the last run of the open paragraph and means nothing while that paragraph has no
    // runs, which is why Append tests for runs first.
    FormatKey m_lastKey;

    RtfDocument m_doc;
    RtfParagraph m_paragraph;
};

}  // namespace

RtfDocument RtfReader::Read(QByteArrayView rtf) { return Parser(rtf).Run(); }
