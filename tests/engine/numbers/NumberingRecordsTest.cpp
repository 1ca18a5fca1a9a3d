// Number ranges and the records they are drawn with: which scheme, provider and profile a
// range picks when it is made, and that drawing a number makes them current.

#include "engine/numbers/bkGlobals.h"
#include "engine/numbers/bkNumGenSingle.h"
#include "engine/numbers/bkNumbering.h"
#include "engine/records/bkProfil.h"
#include "engine/records/bkSwiadcz.h"
#include "engine/records/bkUstawienia.h"
#include "tests/engine/numbers/SerialNumbers.h"
#include "tests/support/RecordRows.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

qint64 AddScheme(const QString &name)
{
    TUstawienia scheme;
    scheme.SetDefaults();
    scheme.Nazwa = name;
    scheme.CzcionkaRozmiar = 100;
    scheme.Save();
    return scheme.GetId();
}

struct Current
{
    qint64 scheme, provider, profile;
    bool operator==(const Current &) const = default;
};

Current CurrentRows()
{
    return {TUstawienia::Instance().GetId(), TSwiadcz::Instance().GetId(), TProfil::Instance().GetId()};
}

void PrintTo(const Current &c, std::ostream *os)
{
    *os << "scheme " << c.scheme << ", provider " << c.provider << ", profile " << c.profile;
}

// Two schemes besides the default one, a provider printing with the second, and three
// profiles: one with the provider's scheme, one with a scheme of its own, one without provider.
struct Fixture
{
    TempDatabase db;
    qint64 scheme2 = AddScheme(QStringLiteral("drugi"));
    qint64 scheme3 = AddScheme(QStringLiteral("trzeci"));
    qint64 provider = AddProvider(QStringLiteral("PRZYCHODNIA"), {}, scheme2);
    qint64 followsProvider = AddProfile(QStringLiteral("Nowak"), provider, 1);
    qint64 ownScheme = AddProfile(QStringLiteral("Kowalska"), provider, scheme3);
    qint64 noProvider = AddProfile(QStringLiteral("Wiśniewski"), 0, 1);
};

} // namespace

TEST(NumberingRecordsTest, RangePicksTheSchemeOfItsProfileOrProvider)
{
    Fixture f;
    struct Case
    {
        qint64 profile, provider;
        TRecordIds expected;
    };
    const Case cases[] = {
        {f.followsProvider, f.provider, {f.scheme2, f.provider, f.followsProvider}},
        {f.ownScheme, f.provider, {f.scheme3, f.provider, f.ownScheme}},
        {f.noProvider, 0, {1, 0, f.noProvider}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.profile);
        const auto g = TNumGen::Create(Num(1), Num(9), c.profile, c.provider, TPoolInfo{7, QStringLiteral("pula 7")});
        EXPECT_EQ(g->IdUstaw(), c.expected.IdUstaw);
        EXPECT_EQ(g->IdSwiadcz(), c.expected.IdSwiadcz);
        EXPECT_EQ(g->IdProfil(), c.expected.IdProfil);
        EXPECT_EQ(g->Opis(), QStringLiteral("pula 7"));
        // Making the range loads its profile and provider.
        EXPECT_EQ(TProfil::Instance().GetId(), c.profile);
        EXPECT_EQ(TSwiadcz::Instance().GetId(), c.provider);

        const auto single = TBKNumGenSingle::Create(Num(1), Num(9), c.profile, c.provider);
        EXPECT_EQ(single->Ids().IdUstaw, c.expected.IdUstaw);

        // Every pad of a split pool is drawn with the pool's rows and shows its description.
        TNumerator numerator(2);
        numerator.SplitRange(QStringLiteral("1,2"), Num(1), Num(9), 4, c.profile, c.provider,
                             TPoolInfo{7, QStringLiteral("pula 7")});
        for (int position = 1; position <= 2; ++position) {
            for (const TNumGen *pad : *numerator.PositionList(position)) {
                EXPECT_EQ(pad->IdUstaw(), c.expected.IdUstaw);
                EXPECT_EQ(pad->IdSwiadcz(), c.expected.IdSwiadcz);
                EXPECT_EQ(pad->IdProfil(), c.expected.IdProfil);
                EXPECT_EQ(pad->IdPula(), 7);
                EXPECT_EQ(pad->Opis(), QStringLiteral("pula 7"));
            }
        }
        EXPECT_EQ(numerator.PositionList(1)->size() + numerator.PositionList(2)->size(), 3u);
    }
    EXPECT_TRUE(TSwiadcz::Instance().akronim.isEmpty()); // no provider: an empty one

    EXPECT_THROW(TNumGen::Create(Num(1), Num(9), 999, f.provider), EValueNotFoundException);
    EXPECT_THROW(TNumGen::Create(Num(1), Num(9), f.ownScheme, 999), EValueNotFoundException);
    EXPECT_THROW(TBKNumGenSingle::Create(Num(1), Num(9), 999, f.provider), EValueNotFoundException);
    TNumerator unknown(1);
    EXPECT_THROW(unknown.SplitRange(QStringLiteral("1"), Num(1), Num(9), 4, 999, f.provider), EValueNotFoundException);
    EXPECT_TRUE(unknown.PositionList(1)->empty());
}

TEST(NumberingRecordsTest, DrawingANumberMakesItsRowsCurrent)
{
    Fixture f;
    const auto withProvider = TNumGen::Create(Num(1), Num(1), f.followsProvider, f.provider);
    const auto without = TNumGen::Create(Num(1), Num(1), f.noProvider, 0);

    withProvider->ActivateRecords();
    EXPECT_EQ(CurrentRows(), (Current{f.scheme2, f.provider, f.followsProvider}));
    without->ActivateRecords();
    EXPECT_EQ(CurrentRows(), (Current{1, 0, f.noProvider}));
    EXPECT_TRUE(TSwiadcz::Instance().akronim.isEmpty());

    // A used-up range and the preview's sample leave the current rows alone.
    withProvider->Advance();
    withProvider->ActivateRecords();
    TNumGen::CreateRandom()->ActivateRecords();
    EXPECT_EQ(CurrentRows(), (Current{1, 0, f.noProvider}));

    // The stack source follows the pool of each number it deals.
    TBKPoolList pools;
    pools.push_back(std::make_unique<TBKNumGenSingle>(Num(1), Num(2), withProvider->Ids()));
    pools.push_back(std::make_unique<TBKNumGenSingle>(Num(3), Num(4), TRecordIds{f.scheme3, f.provider, f.ownScheme}));
    TBKNumGenUniversal source(std::move(pools), 2, 2);
    const Current first{f.scheme2, f.provider, f.followsProvider};
    const Current second{f.scheme3, f.provider, f.ownScheme};
    EXPECT_EQ(source.NextNumber(), Num(1));
    EXPECT_EQ(CurrentRows(), first);
    EXPECT_EQ(source.NextNumber(), Num(3));
    EXPECT_EQ(CurrentRows(), second);
    EXPECT_EQ(source.NextNumber(), Num(2));
    EXPECT_EQ(CurrentRows(), first);
    source.ActivateFirstPool();
    EXPECT_EQ(CurrentRows(), first);
    EXPECT_EQ(source.NextNumber(), Num(4));
    EXPECT_EQ(CurrentRows(), second);
}
