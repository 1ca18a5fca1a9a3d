#include "engine/numbers/bkGlobals.h"

#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A kind-1 pool of ten numbers (serials 1 to 10) and numbers around it.
const QString K1Start = "23456789012000000188";
const QString K1Second = "23456789012000000287";
const QString K1Stop = "23456789012000001086";
const QString K1Last = "23456789012999999980";         // serial 9999999, the end of the series
const QString K1NearLast = "23456789012999999089";     // serial 9999990
const QString K1OtherSeries = "23456789013000000189";  // digit 11 differs, serial 1
const QString K1OtherSeries3 = "23456789013000000387"; // same series as above, serial 3
// Kind 2 around the jump of the serial's first group (serials 9999 and 10000).
const QString K2At9999 = "12000000000009999980";
const QString K2At10000 = "12000000000019000081";
// Kind 5: branch 01 with serials 0, 1, 2 and 1000, branch 17 with serial 5.
const QString K5Serial0 = "0100000000000000000016"; // the worked example: digit 21 is "1", serial 0
const QString K5Serial1 = "0100000000000000000119";
const QString K5Serial2 = "0100000000000000000212";
const QString K5Serial1000 = "0100000000000000100013";
const QString K5Branch17 = "0217000000000000000505";

QString Repeat(char c, int n)
{
    return QString(n, QChar(c));
}

} // namespace

TEST(RecipeNumber, KindFollowsLengthPrefixAndMarks)
{
    const struct
    {
        QString number;
        int kind;
    } cases[] = {
        {Repeat('1', 19), 1},          {Repeat('1', 20), 1},
        {"1234567890123945678", 2},                                  // 12, "9" at 14, "8" at 19
        {"1234567890123845678", 1},                                  // no "9" at 14
        {"1334567890123945678", 1},                                  // prefix 13
        {"001234567890123945678", 4},                                // 00 12, "9" at 16, "8" at 21
        {"0012345678901239456788", 4}, {"001334567890123945678", 3}, // 00 13
        {"0000000000000000000000", 3}, {"0100000000000000000016", 5},
        {"0212345678901239456788", 5}, // Silesian marks under a 2012 prefix stay kind 5
        {"0312345678901239456788", 5}, {"0412345678901239456788", 5},
        {"0712345678901239456788", 5}, {"0500000000000000000001", 0}, // unknown prefixes
        {"1000000000000000000001", 0}, {Repeat('1', 18), 0},          // too short, too long
        {Repeat('1', 23), 0},          {" " + Repeat('1', 19), 0},    // no trimming
        {"1111111111111111111a", 0},   {"", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RecipeNumberKind(c.number), c.kind) << c.number.toStdString();
        EXPECT_EQ(IsRecipeNumber(c.number),
                  c.number.size() >= 19 && c.number.size() <= 22 && !c.number.contains(' ') && !c.number.contains('a'))
            << c.number.toStdString();
    }
}

TEST(RecipeNumber, CheckDigitWorkedExamples)
{
    EXPECT_EQ(AppendCheckDigit(Repeat('1', 19)), Repeat('1', 20)); // weights 1, 3, 7, 9: sum 91
    EXPECT_EQ(RecipeCheckDigit("010000000000000000001"), 6);       // weights 7, 9, 1, 3: sum 16
    EXPECT_EQ(RecipeCheckDigit("1234567890123945678"), 8);         // kind 2 uses 1, 3, 7, 9
    // A second digit "3" takes 7, 9, 1, 3 whatever the kind: 1*7 + 3*9 = 34, 0*7 + 3*9 = 27.
    EXPECT_EQ(RecipeCheckDigit("1300000000000000000"), 4);
    EXPECT_EQ(RecipeCheckDigit("0300000000000000000"), 7);
    // Something that is not a digit string gets no check digit, and nothing is thrown.
    EXPECT_EQ(RecipeCheckDigit("123456789012345678x"), -1);
    EXPECT_EQ(AppendCheckDigit("123456789012345678x"), "123456789012345678x");
}

TEST(RecipeNumber, CheckDigitOkNeedsACompleteNumber)
{
    const struct
    {
        QString number;
        bool ok;
    } cases[] = {
        {K1Start, true},
        {K2At10000, true},
        {K5Serial0, true},
        {K5Serial1, true},
        {"0012345678901239456788", true},
        {"0500000000000000000005", true}, // 22 digits of no known kind: weights 7, 9, 1, 3
        {"13000000000000000004", true},   // a second digit "3" takes 7, 9, 1, 3
        {"13000000000000000000", false},  // ... not 1, 3, 7, 9
        {"23456789012000000180", false},  // wrong check digit
        {"0100000000000000000017", false},
        {"2345678901200000018", false}, // no check digit
        {"010000000000000000001", false},
        {"2345678901200000018x", false}, // pool files may hold anything
        {"ab", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecipeCheckDigitOk(c.number), c.ok) << c.number.toStdString();
}

TEST(RecipeNumber, SerialPartAndBuildingFollowTheLayoutOfEachKind)
{
    EXPECT_EQ(RecipeSerialPart(K1Stop), 10);
    EXPECT_EQ(RecipeSerialPart(K2At9999), 9999);
    EXPECT_EQ(RecipeSerialPart(K2At10000), 10000);
    EXPECT_EQ(RecipeSerialPart("0013345678901239456781"), 2394567); // kind 3: digits 14-20
    EXPECT_EQ(RecipeSerialPart("0012345678901239456788"), 1234567); // kind 4: 12-15 and 17-20
    EXPECT_EQ(RecipeSerialPart(K5Serial0), 0);
    EXPECT_EQ(RecipeSerialPart(K5Serial1000), 1000);
    EXPECT_EQ(RecipeSerialPart("0500000000000000000001"), 0);

    const struct
    {
        QString templ;
        std::int64_t serial;
        QString built;
    } cases[] = {
        {K1Start, 9999999, K1Last},
        {"2345678901200000018", 2, K1Second}, // a template without its check digit
        {K2At9999, 10000, K2At10000},
        {K2At10000, 0, "12000000000009000080"},
        {"0013345678901239456781", 42, "0013345678901000004283"},
        {"0012345678901239456788", 99999999, "0012345678999999999980"},
        {K5Serial1, 9999999999, "0100000000999999999912"},
        {K5Serial1, 1000, K5Serial1000},
        {"0500000000000000000001", 5, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BuildRecipeNumber(c.templ, c.serial), c.built) << c.templ.toStdString() << " " << c.serial;

    // A serial outside its field would make a malformed number.
    const auto raises = [](const QString &templ, std::int64_t serial, const QString &text) {
        try {
            BuildRecipeNumber(templ, serial);
            ADD_FAILURE() << "no error for serial " << serial;
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), text);
        }
    };
    raises(K1Start, 10000000, "złe parametry - dodawanie wykracza poza możliwy zakres");
    raises(K5Serial1, 10000000000, "złe parametry - dodawanie wykracza poza możliwy zakres");
    raises(K1Start, -1, "złe parametry - odejmowanie wykracza poza możliwy zakres");
}

TEST(RecipeNumber, SeriesCountsOnlyForTwentyDigitNumbers)
{
    const struct
    {
        QString a, b;
        bool same;
    } cases[] = {
        {K1Start, K1Stop, true},
        {K1Start, K1OtherSeries, false},          // digit 11
        {K1Start, "23456789012000000197", false}, // digit 19
        {K1Start, Repeat('1', 20), false},
        {Repeat('1', 20), "12000000000009999980", false}, // kind 1 and kind 2
        {K2At9999, "12100000000009999980", false},        // kind 2, digits 1-9
        {K5Serial1, K5Branch17, true},                    // 22 digits: always one series
        {"0013345678901239456781", K5Serial1, true},
        {K1Start, K5Serial1, true},               // different lengths
        {"2345678901200000018x", K1Start, false}, // 20 characters, no number
    };
    for (const auto &c : cases)
        EXPECT_EQ(SameRecipeSeries(c.a, c.b), c.same) << c.a.toStdString() << " " << c.b.toStdString();
}

TEST(RecipeNumber, CountInRange)
{
    const struct
    {
        QString start, stop;
        std::int64_t count;
    } cases[] = {
        {K1Start, K1Start, 1},
        {K1Start, K1Stop, 10},
        {K2At9999, K2At10000, 2},
        {K5Serial1, K5Branch17, 5},   // kind 5 across branches
        {K1Start, K1OtherSeries3, 0}, // two series
        {K1Stop, K1Start, -8},        // not checked for order
        {"0500000000000000000001", "0500000000000000000009", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RecipeCountInRange(c.start, c.stop), c.count) << c.start.toStdString() << " " << c.stop.toStdString();
}

TEST(RecipeNumber, StepsInsideThePool)
{
    const struct
    {
        QString number;
        int delta;
        QString start, stop;
        bool clamp;
        QString result;
    } cases[] = {
        {K1Start, 0, K1Start, K1Stop, false, K1Start},
        {K1Start, 1, K1Start, K1Stop, false, K1Second},
        {K1Start, 9, K1Start, K1Stop, true, K1Stop},
        {K1Start, 20, K1Start, K1Stop, true, K1Stop},  // past Stop, clamped
        {K1Stop, -20, K1Start, K1Stop, true, K1Start}, // before Start, clamped
        {K1Second, -1, K1Start, K1Stop, false, K1Start},
        {K2At9999, 1, K2At9999, K2At10000, false, K2At10000}, // over the "9" mark
        {K2At9999, 5, K2At9999, K2At10000, true, K2At10000},
        {K2At10000, -5, K2At9999, K2At10000, true, K2At9999},
        {K5Serial1, 1, K5Serial1, K5Serial1000, true, K5Serial2},
        {K5Serial1, 5000, K5Serial1, K5Serial1000, true, K5Serial1000},
        {K5Serial2, -5, K5Serial1, K5Serial1000, true, K5Serial1},
        {"0500000000000000000001", 1, K1Start, K1Stop, false, ""},
        // A pool over two series: with Clamp the end of Start's series is as far as it goes.
        {K1NearLast, 100, K1NearLast, K1OtherSeries3, true, K1Last},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AddToRecipeNumber(c.number, c.delta, c.start, c.stop, c.clamp), c.result)
            << c.number.toStdString() << " + " << c.delta;

    // Without Clamp a step past Stop still gives a number, as long as the serial fits.
    EXPECT_EQ(AddToRecipeNumber(K1Start, 20, K1Start, K1Stop, false), BuildRecipeNumber(K1Start, 21));
}

TEST(RecipeNumber, SteppingErrors)
{
    const struct
    {
        QString number;
        int delta;
        QString start, stop;
        QString text;
    } cases[] = {
        {K1OtherSeries, 0, K1Start, K1Stop, "złe parametry - numer spoza podanego zakresu początkowego i końcowego"},
        {K1Start, -2, K1Start, K1Stop, "złe parametry - odejmowanie wykracza poza możliwy zakres"},
        {K1Last, 1, K1Start, K1Last, "złe parametry - dodawanie wykracza poza możliwy zakres"},
        {K1NearLast, 100, K1NearLast, K1OtherSeries3, "złe parametry - dodawanie wykracza poza możliwy zakres"},
        {"0100000000999999999912", 1, K5Serial1, K5Serial1000,
         "złe parametry - dodawanie wykracza poza możliwy zakres"},
    };
    for (const auto &c : cases) {
        try {
            const QString r = AddToRecipeNumber(c.number, c.delta, c.start, c.stop, false);
            ADD_FAILURE() << "no error, got " << r.toStdString();
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), c.text) << c.number.toStdString() << " + " << c.delta;
        }
    }
}

TEST(RecipeNumber, BeforeAndFollows)
{
    EXPECT_TRUE(RecipeNumberBefore(K1Start, K1Second, K1Start, K1Stop));
    EXPECT_FALSE(RecipeNumberBefore(K1Second, K1Start, K1Start, K1Stop));
    EXPECT_FALSE(RecipeNumberBefore(K1Start, K1Start, K1Start, K1Stop));
    // Numbers of different series are ordered by the pool's ends.
    EXPECT_TRUE(RecipeNumberBefore(K1Last, K1OtherSeries, K1NearLast, K1OtherSeries3));
    EXPECT_FALSE(RecipeNumberBefore(K1OtherSeries, K1Last, K1NearLast, K1OtherSeries3));

    EXPECT_TRUE(RecipeFollows(K1Start, K1Second));
    EXPECT_TRUE(RecipeFollows(K2At9999, K2At10000));
    EXPECT_FALSE(RecipeFollows(K1Second, K1Start));
    EXPECT_FALSE(RecipeFollows(K1Start, K1Start));
    EXPECT_FALSE(RecipeFollows(K1Last, K1OtherSeries)); // a run never goes on in another series
    EXPECT_TRUE(RecipeFollows(K5Serial1, K5Serial2));
    EXPECT_FALSE(RecipeFollows(K5Serial1, BuildRecipeNumber(K5Branch17, 2)));        // another branch
    EXPECT_FALSE(RecipeFollows("0500000000000000000001", "0500000000000000000002")); // no kind, no serial
    EXPECT_FALSE(RecipeFollows("2345678901200000018x", "2345678901200000028x"));
}

// Numbers of different constant parts never follow one another and never make one pool:
// neither the run of an old-format file nor a pool typed in.
TEST(RecipeNumber, ConstantPartEndsARunAndRefusesAPool)
{
    // Each template: 21 digits, the serial field zero; each number gets serial 6 after rp's 5.
    const QString rp = BuildRecipeNumber("010700000100000000008", 5);
    const struct
    {
        const char *what;
        QString templ;
        bool samePart;
    } cases[] = {
        {"same series", "010700000100000000008", true},
        {"Rpw (digit 21)", "010700000100000000009", false},
        {"another branch", "011200000100000000008", false},
        {"another prefix", "020700000100000000008", false},
        {"digits before the serial", "010700000200000000008", false},
        {"another kind (prefix 00)", "000700000100000000008", false},
        {"20 digits", "0107000001000000008", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString next = BuildRecipeNumber(c.templ, 6);
        EXPECT_EQ(SameRecipeConstantPart(rp, next), c.samePart);
        EXPECT_EQ(RecipeFollows(rp, next), c.samePart);
        auto dialogs = ScriptedDialogs::Install();
        if (!c.samePart)
            dialogs->Answer(mbOK);
        EXPECT_EQ(ValidatePoolRange(rp, next, false), c.samePart ? PoolRangeOk : PoolRangeRefused);
        if (!c.samePart && c.templ.size() == 21) {
            ASSERT_EQ(dialogs->Messages().size(), 1u);
            EXPECT_EQ(dialogs->Messages()[0].request.text, "niezgodność stałych części numerów");
        }
    }
    // Counting and ordering still take any two 22-digit numbers for one series.
    const QString otherBranch = BuildRecipeNumber("031200000100000000008", 7);
    EXPECT_TRUE(SameRecipeSeries(rp, otherBranch));
    EXPECT_EQ(RecipeCountInRange(rp, otherBranch), 3);
    // A number without its check digit has the constant part of the complete one.
    EXPECT_TRUE(SameRecipeConstantPart(rp, "010700000100000000168"));
    EXPECT_FALSE(SameRecipeConstantPart("0500000000000000000001", "0500000000000000000001")); // no kind
}

TEST(RecipeNumber, StacksNeverStepPastThePool)
{
    using S = TRecipeStack;
    // Kind 1, whose serial field holds 7 digits: a pool up to the field's last serial.
    const auto k1At = [](std::int64_t serial) { return BuildRecipeNumber("0712345678900000001", serial); };
    const QString top = k1At(9999980);
    const QString end = k1At(9999999);
    EXPECT_EQ(RecipeStacks(top, end, 8),
              (std::vector<S>{{top, k1At(9999987), 8}, {k1At(9999988), k1At(9999995), 8}, {k1At(9999996), end, 4}}));
    // The worked pool: 100 numbers in stacks of 40.
    EXPECT_EQ(RecipeStacks(K5Serial1, BuildRecipeNumber(K5Serial1, 100), 40),
              (std::vector<S>{{K5Serial1, BuildRecipeNumber(K5Serial1, 40), 40},
                              {BuildRecipeNumber(K5Serial1, 41), BuildRecipeNumber(K5Serial1, 80), 40},
                              {BuildRecipeNumber(K5Serial1, 81), BuildRecipeNumber(K5Serial1, 100), 20}}));
    EXPECT_EQ(RecipeStacks(K1Start, K1Start, 5), (std::vector<S>{{K1Start, K1Start, 1}}));
    EXPECT_EQ(RecipeStacks(K1Start, K1Stop, 10), (std::vector<S>{{K1Start, K1Stop, 10}}));
    EXPECT_TRUE(RecipeStacks(K1Start, K1Stop, 0).empty());
    EXPECT_TRUE(RecipeStacks(K1Stop, K1Start, 3).empty());        // stop before start
    EXPECT_TRUE(RecipeStacks(K1Last, K1OtherSeries3, 3).empty()); // two series: no count
}

TEST(RecipeNumber, ValidatePoolRangeShowsOneErrorBoxUnlessSilent)
{
    const QString startBigger = "numer początkowy jest większy niż końcowy";
    const QString constantParts = "niezgodność stałych części numerów";
    const QString checkDigit = "nieprawidłowy numer; zła cyfra kontrolna";
    const auto tooLarge = [](const QString &start, const QString &stop, const char *count) {
        return "pula " + start + " - " + stop + " jest za duża do wydruku: liczy " + count +
               " numerów recept, a jedna pula może liczyć najwyżej 2147483647";
    };
    const QString k5End = BuildRecipeNumber(K5Serial0, 9999999999);
    const QString k5EndBadDigit = k5End.left(21) + (k5End.endsWith(u'0') ? u'1' : u'0');
    const struct
    {
        QString start, stop;
        QString error; // empty: the pool may be stored
    } cases[] = {
        {K1Start, K1Stop, ""},
        {K1Start, K1Start, ""},
        {" \t" + K1Start + "\r\n", K1Stop + " ", ""},
        {K5Serial1, K5Branch17, constantParts}, // another branch: one series for counting, not a pool
        {"2345678901200000018x", "123", "nieprawidłowy numer początkowy"},
        {QChar(0xA0) + K1Start, K1Stop, "nieprawidłowy numer początkowy"}, // no-break space is no blank
        {K1Start, "123", "nieprawidłowy numer końcowy"},
        {K1Stop, K1Start, startBigger},
        {K1Stop, K5Serial2, startBigger}, // 20 digits against 22: ordered all the same
        {K1Start, K5Serial1000, constantParts},
        {K1Start, K1OtherSeries3, constantParts},
        {K2At9999, BuildRecipeNumber("1210000000000999998", 10000), constantParts}, // kind 2, two series
        {"23456789012000000180", K1Stop, checkDigit + " w numerze początkowym"},
        {K1Start, "23456789012000001080", checkDigit + " w numerze końcowym"},
        {"2345678901200000018", K1Stop, checkDigit + " w numerze początkowym"}, // no check digit
        {K5Serial1, "010000000000000010001", checkDigit + " w numerze końcowym"},
        {"0500000000000000000001", "0500000000000000000002", "Nieznany typ numeru recepty"},
        // The most numbers the print page counts, and one more; the whole serial field.
        {K5Serial0, BuildRecipeNumber(K5Serial0, LargestPrintablePool - 1), ""},
        {K5Serial1, BuildRecipeNumber(K5Serial0, LargestPrintablePool + 1),
         tooLarge(K5Serial1, BuildRecipeNumber(K5Serial0, LargestPrintablePool + 1), "2147483648")},
        {K5Serial0, k5End, tooLarge(K5Serial0, k5End, "10000000000")},
        {K5Serial0, k5EndBadDigit, checkDigit + " w numerze końcowym"}, // checked before the size
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start.toStdString() + " - " + c.stop.toStdString());
        auto dialogs = ScriptedDialogs::Install();
        const int expected = c.error.isEmpty() ? PoolRangeOk : PoolRangeRefused;
        EXPECT_EQ(ValidatePoolRange(c.start, c.stop, true), expected);
        EXPECT_TRUE(dialogs->Messages().empty());
        if (!c.error.isEmpty())
            dialogs->Answer(mbOK);
        EXPECT_EQ(ValidatePoolRange(c.start, c.stop, false), expected);
        if (c.error.isEmpty()) {
            EXPECT_TRUE(dialogs->Messages().empty());
            continue;
        }
        ASSERT_EQ(dialogs->Messages().size(), 1u);
        const MessageRequest &box = dialogs->Messages()[0].request;
        EXPECT_EQ(box.caption, "Błąd");
        EXPECT_EQ(box.text, c.error);
        EXPECT_EQ(box.icon, MsgIcon::Error);
        EXPECT_EQ(box.buttons, mbOK);
    }
}

TEST(RecipeNumber, BranchCategoryAndContractKind)
{
    const struct
    {
        QString number;
        QString branch, category, contract;
    } cases[] = {
        {"0101000000000000000080", "01 Dolnośląski", "Rp", "0 - Opieka zdrowotna"},
        {"0217090000000000000090", "17 Departament d/s służb mundurowych", "Rpw", "9 - Lecznictwo uzdrowiskowe"},
        {"0200050000000000000000", "??", "??", "??"},                   // branch 00, digit 21 "0", digit 6 "5"
        {"0218000000000000000000", "??", "??", "0 - Opieka zdrowotna"}, // branch 18
        {"0012345678901239456788", "12 Śląski", "Rp", "??"},
        {K2At9999, "12 Śląski", "??", "??"},
        {K1Start, "??", "??", "??"},
        {"0013345678901239456781", "??", "??", "??"},
        {"01010000000000000000x8", "??", "??", "??"},
        {"", "??", "??", "??"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RecipeBranchName(c.number), c.branch) << c.number.toStdString();
        EXPECT_EQ(RecipeAvailabilityCategory(c.number), c.category) << c.number.toStdString();
        EXPECT_EQ(RecipeContractKind(c.number), c.contract) << c.number.toStdString();
    }
}

TEST(RecipeNumber, FillBranchListIndexesByBranchCode)
{
    QStringList list{"stare", "pozycje"};
    FillBranchList(list);
    ASSERT_EQ(list.size(), 18);
    EXPECT_EQ(list[0], "");
    EXPECT_EQ(list[1], "01 Dolnośląski");
    EXPECT_EQ(list[5], "05 Łódzki");
    EXPECT_EQ(list[12], "12 Śląski");
    EXPECT_EQ(list[17], "17 Departament d/s służb mundurowych");
}

TEST(SafeArithmetic, NeverFails)
{
    constexpr int minInt = std::numeric_limits<int>::min();
    const struct
    {
        int a, b, div, mod;
    } cases[] = {
        {7, 0, 0, 0}, {-7, 2, -3, -1}, {7, -2, -3, 1},
        {7, 2, 3, 1}, {0, 5, 0, 0},    {minInt, -1, std::numeric_limits<int>::max(), 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SafeDiv(c.a, c.b), c.div) << c.a << " / " << c.b;
        EXPECT_EQ(SafeMod(c.a, c.b), c.mod) << c.a << " mod " << c.b;
    }
}

TEST(RecordErrors, NotFoundMessageNamesFieldAndValue)
{
    const EValueNotFoundException byId("data_201.id", std::int64_t{12});
    EXPECT_EQ(byId.Message(), "nie można znaleźć rekordu o podanej wartości pola data_201.id=12");
    // A value that looks like a placeholder is taken as it is.
    const EValueNotFoundException byName("data_202.nazwa", "%1 Kowalski");
    EXPECT_EQ(byName.Message(), "nie można znaleźć rekordu o podanej wartości pola data_202.nazwa=%1 Kowalski");
    const ERecipeError &asRecipeError = byId;
    EXPECT_NE(dynamic_cast<const Exception *>(&asRecipeError), nullptr);
}
