/*
 * Checks how QueryResult reads a Statement: it stands on the first row once constructed, finds
 * columns by position or by name in any letter case, and gives empty text and 0 for a null or when
 * no row is left.
 */
#include <gtest/gtest.h>

#include "FixtureDictionary.h"
#include "dictionary/QueryResult.h"

namespace {

TEST(QueryResult, ReadsByPositionOrNameAndNullsAsEmpty) {
    FixtureDictionary fixture;
    Database& db = fixture.Open();
    Statement statement =
        db.Prepare("select 7 as DicId, 'fig.' as Abreviere, null as parte1, 'x7' as bad");
    QueryResult result(statement);
    ASSERT_FALSE(result.Eof());
    EXPECT_EQ(result.Integer(QStringLiteral("dicid")), 7);
    EXPECT_EQ(result.Text(QStringLiteral("dicid")), QStringLiteral("7"));
    EXPECT_EQ(result.Text(QStringLiteral("ABREVIERE")), QStringLiteral("fig."));
    EXPECT_EQ(result.Text(1), QStringLiteral("fig."));
    EXPECT_EQ(result.Text(QStringLiteral("parte1")), QString());
    EXPECT_EQ(result.Integer(QStringLiteral("parte1")), 0);
    // SQLite's own conversion would turn 'x7' into 0, which could not be told from a real 0, so
    // text that is no number must throw.
    EXPECT_THROW(result.Integer(QStringLiteral("bad")), DatabaseError);
    EXPECT_THROW(result.Text(QStringLiteral("nosuch")), DatabaseError);
    result.Next();
    EXPECT_TRUE(result.Eof());
    // Past the last row, reading gives empty values instead of throwing.
    EXPECT_EQ(result.Text(0), QString());
    EXPECT_EQ(result.Integer(QStringLiteral("dicid")), 0);
}

TEST(QueryResult, AnEmptyResultReadsAsEmpty) {
    FixtureDictionary fixture;
    Database& db = fixture.Open();
    // No word was added to the fixture, so the result is at its end from the start.
    Statement statement = db.Prepare("select Id, cuvint from lista2");
    QueryResult result(statement);
    EXPECT_TRUE(result.Eof());
    EXPECT_EQ(result.Text(QStringLiteral("CUVINT")), QString());
    EXPECT_EQ(result.Integer(0), 0);
}

}  // namespace
