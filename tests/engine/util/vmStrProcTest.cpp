/*
 * Tests the string helpers at their edges: which characters count as blanks, how separated lists
 * are walked and counted, how ranges given by 1-based positions are clipped, and how numbers are
 * formatted and parsed without throwing. It also covers how repeated replacement behaves. The list
 * helpers limit the length they accept and report longer input with ERangeError, which the tests
 * check at the boundary.
 */
#include "engine/util/vmStrProc.h"

#include "platform/rtl/Exception.h"
#include "tests/support/QStringPrinter.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <limits>

TEST(StrProc, TrimmingKnowsOnlyFourBlanks)
{
    // Only space, tab, carriage return and line feed are trimmed, checked on both sides, left only
    // and right only.
    const QString blanks = " \t\r\n";
    EXPECT_EQ(TrimBlanks(blanks + "a b" + blanks), "a b");
    EXPECT_EQ(TrimBlanksLeft(blanks + "a" + blanks), "a" + blanks);
    EXPECT_EQ(TrimBlanksRight(blanks + "a" + blanks), blanks + "a");
    // Form feed and no-break space are no blanks.
    EXPECT_EQ(TrimBlanks(QString("\fa") + QChar(0xA0)), QString("\fa") + QChar(0xA0));
    EXPECT_TRUE(IsEmptyStr(blanks));
    EXPECT_TRUE(IsEmptyStr(""));
    EXPECT_FALSE(IsEmptyStr("\f"));
    EXPECT_FALSE(IsEmptyStr(QString(QChar(0xA0))));

    // TrimChar removes runs of the character only at the ends and keeps inner repeats. A string
    // made only of that character becomes empty.
    EXPECT_EQ(TrimChar(",,1,,2,,", ','), "1,,2");
    EXPECT_EQ(TrimChar(",,,", ','), "");
}

TEST(StrProc, WalkingASeparatedList)
{
    // FirstToken skips leading separators and returns the text up to the next one. SkipToken
    // returns the rest from that separator on. For example, ',,3,4' gives 3 and ',4', while '5,'
    // gives an empty rest because only a separator follows.
    const struct
    {
        QString s, first, rest;
    } cases[] = {
        {"1,2,3", "1", ",2,3"}, {",,3,4", "3", ",4"}, {"7", "7", ""}, {"", "", ""}, {"5,", "5", ""}, {",", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FirstToken(c.s, ','), c.first) << c.s.toStdString();
        EXPECT_EQ(SkipToken(c.s, ','), c.rest) << c.s.toStdString();
    }

    // Walking until the rest is empty skips empty items.
    QStringList items;
    // The rest goes from '1,,2,' to ',,2,' and then to empty, so the empty item between the commas
    // is never collected.
    for (QString rest = "1,,2,"; !rest.isEmpty(); rest = SkipToken(rest, ','))
        items << FirstToken(rest, ',');
    EXPECT_EQ(items, QStringList({"1", "2"}));

    // Counting does not skip them.
    const struct
    {
        QString s;
        int count;
    } counts[] = {{"", 0}, {",", 1}, {"5", 1}, {"1,2", 2}, {"1,2,", 2}, {",1", 2}, {"1,,2", 3}};
    for (const auto &c : counts)
        EXPECT_EQ(TokenCount(c.s, ','), c.count) << c.s.toStdString();

    // A text of 65536 characters is rejected by all three list helpers, while 65535 characters
    // still pass. By the counting rule, 65535 commas make 65535 items.
    const QString tooLong(65536, QChar('1'));
    EXPECT_THROW(FirstToken(tooLong, ','), ERangeError);
    EXPECT_THROW(SkipToken(tooLong, ','), ERangeError);
    EXPECT_THROW(TokenCount(tooLong, ','), ERangeError);
    EXPECT_EQ(TokenCount(QString(65535, QChar(',')), ','), 65535);
}

TEST(StrProc, RangesOfCharactersAreClipped)
{
    // CopyRange takes 1-based inclusive positions and clips them to the text: 'abcdef' 3..4 is
    // 'cd', and a start below 1 counts as 1. An end before the start, or a start past the end,
    // gives an empty string.
    const struct
    {
        QString s;
        std::int64_t from, to;
        QString result;
    } cases[] = {
        {"abcdef", 3, 4, "cd"}, {"abc", 2, 10, "bc"}, {"abc", 0, 1, "a"}, {"abc", 3, 2, ""},
        {"abc", -5, 5, "abc"},  {"abc", 4, 9, ""},    {"", 1, 1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CopyRange(c.s, c.from, c.to), c.result) << c.s.toStdString() << " " << c.from << ".." << c.to;

    EXPECT_EQ(LeftChars("abc", 0), "");
    EXPECT_EQ(LeftChars("abc", 2), "ab");
    EXPECT_EQ(LeftChars("abc", 9), "abc");
    // CharAt is 1-based and returns a one-character string. Position 0 and positions past the end,
    // even ones beyond 32 bits, give an empty string.
    EXPECT_EQ(CharAt("abc", 1), "a");
    EXPECT_EQ(CharAt("abc", 3), "c");
    EXPECT_EQ(CharAt("abc", 0), "");
    EXPECT_EQ(CharAt("abc", 4), "");
    EXPECT_EQ(CharAt("abc", std::int64_t{1} << 40), "");
    EXPECT_EQ(ReplicateStr("ab", 3), "ababab");
    EXPECT_EQ(ReplicateStr("ab", 0), "");
}

TEST(StrProc, NumberText)
{
    // Zeros are added only up to the width and no digits are cut. A negative value comes back
    // unpadded.
    EXPECT_EQ(IntToZeroPadded(42, 5), "00042");
    EXPECT_EQ(IntToZeroPadded(123456, 3), "123456");
    EXPECT_EQ(IntToZeroPadded(-5, 4), "-5");
    EXPECT_EQ(IntToZeroPadded(0, 0), "0");

    // StrToInt64Safe accepts an optional sign and leading zeros over the full 64-bit range. It
    // returns 0 for anything else, including overflow by one, a leading blank, trailing letters,
    // an empty text or a lone sign.
    const struct
    {
        QString s;
        std::int64_t value;
    } cases[] = {
        {"9999999999", 9999999999},
        {"-42", -42},
        {"+7", 7},
        {"007", 7},
        {"9223372036854775807", 9223372036854775807},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", 0}, // does not fit
        {"12a", 0},
        {" 12", 0},
        {"", 0},
        {"-", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StrToInt64Safe(c.s), c.value) << c.s.toStdString();

    // Only the first character is looked at, and an empty text has no digit.
    EXPECT_TRUE(IsDigitChar("7a"));
    EXPECT_FALSE(IsDigitChar("a7"));
    EXPECT_FALSE(IsDigitChar(""));
}

TEST(StrProc, ReplaceAllSearchesFromTheBeginningEachTime)
{
    // Replaced text is searched again. For example, 'aab' with ab→ba goes through 'aba' to 'baa',
    // and an empty search text leaves the text as it is.
    const struct
    {
        QString s, oldText, newText, result;
    } cases[] = {
        {"Blankiet [1] z [1]", "[1]", "12", "Blankiet 12 z 12"},
        {"aaa", "aa", "a", "a"}, // the replacement is matched again
        {"abc", "", "x", "abc"},
        {"aab", "ab", "ba", "baa"},
        {"abc", "x", "y", "abc"},
        // A new text holding the old one: every occurrence is replaced once.
        {"a-a", "a", "aa", "aa-aa"},
        {"[1][1]", "[1]", "<[1]>", "<[1]><[1]>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceAll(c.s, c.oldText, c.newText), c.result) << c.s.toStdString();
    // A pair that would grow the text forever ends with a range error.
    EXPECT_THROW(ReplaceAll("aaba", "aba", "baab"), ERangeError);
}

TEST(StrProc, SmallHelpers)
{
    // A backslash is added only when one is missing, so an empty path becomes a lone backslash.
    EXPECT_EQ(AddTrailingBackslash("C:\\dane"), "C:\\dane\\");
    EXPECT_EQ(AddTrailingBackslash("C:\\dane\\"), "C:\\dane\\");
    EXPECT_EQ(AddTrailingBackslash(""), "\\");
    EXPECT_EQ(IfThenStr(true, "a", "b"), "a");
    EXPECT_EQ(IfThenStr(false, "a", "b"), "b");
    EXPECT_EQ(BoolToInt(true), 1);
    EXPECT_EQ(BoolToInt(false), 0);
    // Any non-zero value, negative ones included, is true.
    EXPECT_TRUE(IntToBool(-3));
    EXPECT_FALSE(IntToBool(0));
}
