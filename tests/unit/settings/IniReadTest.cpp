/*
 * Puts raw bytes into a settings file and checks what IniFile reads from them as integer, bool and
 * string. The number tables are written as one file with a key per row, while the layout and
 * length tables write a new file for each row. A nullopt in a table stands for the default the
 * caller passed, which is how a missing key and unusable text both show. The last tests also write
 * one value into oversized or binary files, to see that the bytes around it survive.
 */
#include <QRandomGenerator>
#include <climits>
#include <optional>

#include "IniFixture.h"

using namespace Qt::StringLiterals;

namespace {

using IniReadTest = IniFixture;

// No test file holds this text, so getting it back proves that the lookup found nothing. An empty
// default would look the same as the empty value of "k=".
const QString kDefault = u"<default>"_s;

TEST_F(IniReadTest, IntegerText) {
    struct Case {
        const char* text;
        std::optional<int> value;  // nullopt: the default
    };
    // Hex takes the prefix 0x, $ or x, in either case and without a sign: $51 is 5 * 16 + 1 = 81.
    // A number too large for an int gives the default and is neither wrapped nor clamped, so
    // 0x80000000, one above INT_MAX, must not come back as INT_MIN. Blanks around the number are
    // allowed, other text beside it is not.
    const Case cases[] = {
        {"0x51", 81},
        {"0X51", 81},
        {"$51", 81},
        {"x51", 81},
        {"X51", 81},
        {"$fF", 255},
        {"0x7FFFFFFF", INT_MAX},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {"  42  ", 42},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"0x80000000", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-0x10", std::nullopt},
        {"0x1g", std::nullopt},
        {"- 5", std::nullopt},
        {"--5", std::nullopt},
        {"+", std::nullopt},
        {"1.5", std::nullopt},
        {"\xD9\xA3", std::nullopt},  // ARABIC-INDIC DIGIT THREE
    };
    // A row's index becomes its key: the third row is stored as "k2=$51" and looked up again as
    // k2.
    QByteArray file = "[N]\n";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        file += "k" + QByteArray::number(i) + '=' + cases[i].text + '\n';
    }
    WriteRaw(file);
    const IniFile ini = Ini();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QString key = u'k' + QString::number(i);
        // No row has the value -99, so this default can't be mistaken for a parsed number.
        EXPECT_EQ(ini.ReadInteger(u"N"_s, key, -99), cases[i].value.value_or(-99))
            << '"' << cases[i].text << '"';
    }
    EXPECT_EQ(ini.ReadInteger(u"N"_s, u"missing"_s, -99), -99);
}

TEST_F(IniReadTest, BoolIsAnyNonZeroInteger) {
    struct Case {
        const char* text;
        std::optional<bool> value;  // nullopt: the default
    };
    // Bools follow the integer rules, hex included, so words such as "yes" and "true" are not
    // values and give the default.
    const Case cases[] = {
        {"1", true},        {"2", true},          {"-1", true},          {"0x10", true},
        {"0", false},       {"$0", false},        {"yes", std::nullopt}, {"true", std::nullopt},
        {"", std::nullopt}, {"1x", std::nullopt},
    };
    QByteArray file = "[B]\n";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        file += "k" + QByteArray::number(i) + '=' + cases[i].text + '\n';
    }
    WriteRaw(file);
    const IniFile ini = Ini();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QString key = u'k' + QString::number(i);
        // With a single fallback, text wrongly parsed as that same value would go unnoticed. "yes"
        // must give false in the first pass and true in the second.
        for (const bool fallback : {false, true}) {
            EXPECT_EQ(ini.ReadBool(u"B"_s, key, fallback), cases[i].value.value_or(fallback))
                << '"' << cases[i].text << "\" default " << fallback;
        }
    }
}

TEST_F(IniReadTest, MissingFileGivesDefaults) {
    const IniFile ini = Ini();
    EXPECT_EQ(ini.ReadInteger(u"a"_s, u"k"_s, 17), 17);
    EXPECT_TRUE(ini.ReadBool(u"a"_s, u"k"_s, true));
    EXPECT_EQ(ini.ReadString(u"a"_s, u"k"_s, kDefault), kDefault);
}

TEST_F(IniReadTest, LineLayouts) {
    struct Case {
        const char* name;
        QByteArray file;
        const char* section;
        const char* key;
        std::optional<QString> value;  // nullopt: the default
    };
    // The first section of a matching name is the only one searched: a second [A] is not merged
    // into [a], so its j stays unseen. A lone CR ends a line just as LF and CR-LF do.
    const Case cases[] = {
        {"section and key ignore case", "[Lang]\nSource=ro\n", "lANG", "SOURCE", u"ro"_s},
        {"blanks around names and value", "  [ a ]  \n \t k  =  v w \t\n", "a", "k", u"v w"_s},
        {"CR-LF line ends", "[a]\r\nk=v\r\nj=w\r\n", "a", "j", u"w"_s},
        {"empty value is not the default", "[a]\nk=\n", "a", "k", u""_s},
        {"blank value is not the default", "[a]\nk=   \r\n", "a", "k", u""_s},
        {"first duplicate key wins", "[a]\nk=1\nK=2\n", "a", "k", u"1"_s},
        {"first duplicate section wins", "[a]\nk=1\n[A]\nk=2\nj=3\n", "a", "k", u"1"_s},
        {"later duplicate section is not read", "[a]\nk=1\n[A]\nj=3\n", "a", "j", std::nullopt},
        {"keys stop at the next section", "[a]\n[b]\nk=1\n", "a", "k", std::nullopt},
        {"key before any section", "k=0\n[a]\nk=1", "a", "k", u"1"_s},
        {"comment line", "[a]\n;k=1\nk=2", "a", "k", u"2"_s},
        {"commented section header", ";[a]\nk=1\n", "a", "k", std::nullopt},
        {"line without '='", "[a]\nk\n", "a", "k", std::nullopt},
        {"empty key name", "[a]\n=v\n", "a", "", std::nullopt},
        {"value holding '='", "[a]\nk=x=y\n", "a", "k", u"x=y"_s},
        {"section named by last ']'", "[a]]\nk=1\n", "a]", "k", u"1"_s},
        {"text after ']'", "[a] ; note\nk=1\n", "a", "k", u"1"_s},
        {"unclosed header opens a section", "[b]\nk=0\n[a\nk=1\n", "a", "k", u"1"_s},
        {"unclosed header ends the section above", "[b]\nk=0\n[a\nj=1\n", "b", "j", std::nullopt},
        {"empty section name", "[]\nk=1\n", "", "k", u"1"_s},
        {"byte order mark", "\xEF\xBB\xBF[a]\nk=1\n", "a", "k", u"1"_s},
        {"UTF-8 value",
         "[a]\nk=\xC8\x9B"
         "ar\xC4\x83\n",
         "a", "k", u"\u021Bar\u0103"_s},
        {"CR line ends", "[a]\rk=v\rj=w\r", "a", "j", u"w"_s},
        {"CR, LF and CR-LF mixed", "[b]\r\n[a]\rk=1\nj=2\r\n", "a", "j", u"2"_s},
        {"empty lines of CRs", "[a]\r\r\rk=1\r", "a", "k", u"1"_s},
    };
    for (const Case& c : cases) {
        WriteRaw(c.file);
        EXPECT_EQ(
            Ini().ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), kDefault),
            c.value.value_or(kDefault))
            << c.name;
    }
}

TEST_F(IniReadTest, EveryReadSeesTheCurrentFile) {
    // The object is made before the file and kept throughout, so reading 1, then 2, then the
    // default 0 shows that no value is remembered between reads.
    const IniFile ini = Ini();
    WriteRaw("[a]\nk=1\n");
    EXPECT_EQ(ini.ReadInteger(u"a"_s, u"k"_s, 0), 1);
    WriteRaw("[a]\nk=2\n");
    EXPECT_EQ(ini.ReadInteger(u"a"_s, u"k"_s, 0), 2);
    QFile::remove(Path());
    EXPECT_EQ(ini.ReadInteger(u"a"_s, u"k"_s, 0), 0);
}

TEST_F(IniReadTest, TextIsCutAt2047Characters) {
    struct Case {
        qsizetype length;
        QString unit;
        qsizetype expected;
    };
    // The limit counts UTF-16 units, not bytes: U+0103 takes two bytes in UTF-8, yet 2047 of them
    // come back. U+1F600 takes two units, so unit 2047 would be the first half of a pair, and the
    // cut falls back to 1023 whole pairs, 2046 units.
    const Case cases[] = {
        {2046, u"x"_s, 2046},
        {2047, u"x"_s, 2047},
        {2048, u"x"_s, 2047},
        {100000, u"x"_s, 2047},
        {3000, u"\u0103"_s, 2047},
        // A cut must not split a surrogate pair.
        {1500, u"\U0001F600"_s, 2046},
    };
    for (const Case& c : cases) {
        const QString value = c.unit.repeated(c.length);
        WriteRaw("[a]\nk=" + value.toUtf8() + "\nj=5\n");
        const QString read = Ini().ReadString(u"a"_s, u"k"_s, kDefault);
        EXPECT_EQ(read, value.left(c.expected))
            << c.length << " x U+" << std::hex << int(c.unit.front().unicode());
        // The rest of an overlong line must be skipped without losing the line after it.
        EXPECT_EQ(Ini().ReadInteger(u"a"_s, u"j"_s, 0), 5);
    }
}

TEST_F(IniReadTest, HugeLinesAreHarmless) {
    const QByteArray huge(100000, '[');
    const QByteArray file = huge + '\n' + QByteArray(100000, 'a') + "\n[a]\nx" + huge + "=1\n" +
                            "k=" + QByteArray(100000, '9') + "\nj=2\n" + QByteArray(100000, '=') +
                            '\n';
    WriteRaw(file);
    IniFile ini = Ini();
    // The row of nines overflows an int even when cut to 2047 digits, hence the default.
    EXPECT_EQ(ini.ReadInteger(u"a"_s, u"k"_s, -1), -1);
    EXPECT_EQ(ini.ReadInteger(u"a"_s, u"j"_s, -1), 2);
    ini.WriteInteger(u"a"_s, u"j"_s, 3);
    // The read limit must not shorten what goes back to disk: all the long lines are expected in
    // full, with only j changed.
    QByteArray expected = file;
    expected.replace("\nj=2\n", "\nj=3\n");
    EXPECT_TRUE(ReadRaw() == expected);  // EXPECT_EQ would print 400 kB
}

TEST_F(IniReadTest, BinaryFile) {
    // A fixed seed gives the same junk in every run, so a failure can be repeated.
    QRandomGenerator random(20240601);
    QByteArray junk(64 * 1024, '\0');
    for (char& byte : junk) byte = static_cast<char>(random.bounded(256));
    // The line break after the first junk ends its last line; without it the header would not
    // start a line of its own.
    const QByteArray file = junk + "\n[Lang]\nSource=ro\n" + junk;
    WriteRaw(file);

    IniFile ini = Ini();
    EXPECT_EQ(ini.ReadString(u"Lang"_s, u"Source"_s, kDefault), u"ro"_s);
    EXPECT_EQ(ini.ReadString(u"Other"_s, u"Source"_s, kDefault), kDefault);

    ini.WriteString(u"Lang"_s, u"Source"_s, u"en"_s);
    // Random bytes are hardly ever valid UTF-8, so they come through only if the write copies them
    // without decoding.
    EXPECT_TRUE(ReadRaw() == junk + "\n[Lang]\nSource=en\n" + junk);
}

}  // namespace
