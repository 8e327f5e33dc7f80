/*
 * Runs ParseMkdictOptions on argument lists without a program name and checks either the options
 * it fills in or the exact message it gives on refusal. Both ways of giving a value, "--name
 * value" and "--name=value", are covered.
 */
#include <gtest/gtest.h>

#include "MkdictOptions.h"

namespace {

QStringList Args(std::initializer_list<const char*> args) {
    QStringList list;
    for (const char* a : args) list.append(QString::fromUtf8(a));
    return list;
}

TEST(MkdictOptionsTest, CollectsRepeatedInputsInOrder) {
    QString error;
    const auto options = ParseMkdictOptions(
        Args({"--source", "a.txt", "--wiktionary=w.txt", "--output", "out.bts", "--source", "b.txt",
              "--ro-affixes", "ro.aff", "--en-affixes", "en.aff"}),
        &error);
    ASSERT_TRUE(options) << error.toStdString();
    EXPECT_EQ(options->output, QStringLiteral("out.bts"));
    EXPECT_EQ(options->sources, Args({"a.txt", "b.txt"}));
    EXPECT_EQ(options->wiktionary, Args({"w.txt"}));
    EXPECT_EQ(options->romanianAffixes, QStringLiteral("ro.aff"));
    EXPECT_EQ(options->englishAffixes, QStringLiteral("en.aff"));
}

TEST(MkdictOptionsTest, RefusesWrongCommandLines) {
    // Each list holds one mistake. In the last, the empty value after "=" is refused; the "x" that
    // follows is not taken in its place.
    const std::pair<QStringList, const char*> cases[] = {
        {Args({"--source", "a.txt"}), "--output FILE is required"},
        {Args({"--output"}), "--output needs a file"},
        {Args({"--output", "a", "--output", "b"}), "--output given twice"},
        {Args({"--output", "a", "--colour"}), "unknown option --colour"},
        {Args({"--output=", "x"}), "--output needs a file"},
    };
    for (const auto& [args, message] : cases) {
        QString error;
        EXPECT_FALSE(ParseMkdictOptions(args, &error)) << args.join(u' ').toStdString();
        EXPECT_EQ(error, QString::fromUtf8(message));
    }
    QString error;
    // Asking for help lifts the demand for --output, which the first case above shows to be
    // required otherwise.
    EXPECT_TRUE(ParseMkdictOptions(Args({"--help"}), &error)->help);
}

}  // namespace
