/*
 * Checks the rule functions the schemes page relies on. Font scale text converts both ways, with
 * 100, 80 and 120 shown as words and any other number as digits. Code items match with blanks and
 * case ignored, returning -1 when nothing matches. The legal nominal size is 98..103 wide by
 * 203..211 high, and waste text must be a whole number of zero or more, with blanks allowed around
 * it.
 */
#include "app/schemes/bkSchemeRules.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

TEST(SchemeRules, FontScaleWordsAndNumbers)
{
    const struct
    {
        int value;
        const char16_t *text;
    } cases[] = {{100, u"Standard"}, {80, u"Mniejsza"}, {120, u"Większa"}, {95, u"95"}, {0, u"0"}};
    for (const auto &c : cases) {
        EXPECT_EQ(FontScaleText(c.value), QString::fromUtf16(c.text));
        EXPECT_EQ(FontScaleValue(QString::fromUtf16(c.text)), c.value);
    }
    // Word lookup is case-sensitive: "Standard" parses but "standard" throws.
    EXPECT_THROW(FontScaleValue(QStringLiteral("standard")), Exception);
    EXPECT_THROW(FontScaleValue(QStringLiteral("duża")), Exception);
}

TEST(SchemeRules, CodeItemsMatchTrimmedWithoutCase)
{
    const QStringList chronic{QStringLiteral("  "), QStringLiteral("X "), QStringLiteral("P ")};
    const QStringList rights{QStringLiteral("  "), QStringLiteral("X "), QStringLiteral("IB"), QStringLiteral("IW")};
    EXPECT_EQ(MatchCodeItem(chronic, QStringLiteral("X")), 1);
    EXPECT_EQ(MatchCodeItem(chronic, QStringLiteral(" p ")), 2);
    // An empty code matches the blank item at index 0.
    EXPECT_EQ(MatchCodeItem(chronic, QString()), 0);
    EXPECT_EQ(MatchCodeItem(rights, QStringLiteral("iw")), 3);
    EXPECT_EQ(MatchCodeItem(rights, QStringLiteral("ZZ")), -1);
}

TEST(SchemeRules, LegalNominalSize)
{
    const struct
    {
        int width, height;
        bool legal;
    } cases[] = {{97, 210, false}, {104, 210, false}, {99, 202, false}, {99, 212, false},
                 {98, 203, true},  {103, 211, true},  {99, 210, true},  {90, 200, false}};
    for (const auto &c : cases)
        EXPECT_EQ(NominalSizeLegal(c.width, c.height), c.legal) << c.width << " x " << c.height;
}

TEST(SchemeRules, WasteIsAWholeNumber)
{
    for (const char *valid : {"5", "0", "12", " 7 "})
        EXPECT_TRUE(WasteTextValid(QString::fromLatin1(valid))) << valid;
    for (const char *invalid : {"", "abc", "5.5", "-1", "5%"})
        EXPECT_FALSE(WasteTextValid(QString::fromLatin1(invalid))) << invalid;
}
