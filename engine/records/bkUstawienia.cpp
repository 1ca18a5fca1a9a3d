/*
 * Maps the settings scheme record onto table data_209 through kColumns. LoadFields reads the key
 * and then every listed column, and StoreFields writes only the listed columns. BlankFont finds
 * one of the ten text groups through three parallel tables of member pointers. SetDefaults fills
 * in a new scheme. QueryAll, ListNames and IdByName look schemes up by the nazwa column; ListNames
 * and IdByName move the table's cursor without loading fields.
 */
#include "engine/records/bkUstawienia.h"

#include "engine/records/bkRecordQueries.h"

#include <array>

namespace {

const QString kTable = QStringLiteral("data_209");

// Every column but the key, with the field it maps to.
const TColumn<TUstawienia> kColumns[] = {
    {"Nazwa", &TUstawienia::Nazwa},
    {"WzorRecepty", &TUstawienia::WzorRecepty},
    {"CzcionkaNazwa", &TUstawienia::CzcionkaNazwa},
    {"PodpisTekst", &TUstawienia::PodpisTekst},
    {"uprawnienia", &TUstawienia::uprawnienia},
    {"przewlekle", &TUstawienia::przewlekle},
    {"miasto", &TUstawienia::miasto},
    {"Czcionka01", &TUstawienia::Czcionka01},
    {"Czcionka02", &TUstawienia::Czcionka02},
    {"Czcionka03", &TUstawienia::Czcionka03},
    {"Czcionka04", &TUstawienia::Czcionka04},
    {"Czcionka05", &TUstawienia::Czcionka05},
    {"Czcionka06", &TUstawienia::Czcionka06},
    {"Czcionka07", &TUstawienia::Czcionka07},
    {"Czcionka08", &TUstawienia::Czcionka08},
    {"Czcionka09", &TUstawienia::Czcionka09},
    {"Czcionka10", &TUstawienia::Czcionka10},
    {"CzcionkaRozmiar", &TUstawienia::CzcionkaRozmiar},
    {"RamkiWewn", &TUstawienia::RamkiWewn},
    {"RamkiWewnPrzeryw", &TUstawienia::RamkiWewnPrzeryw},
    {"LinieCiecia", &TUstawienia::LinieCiecia},
    {"Szerokosc", &TUstawienia::Szerokosc},
    {"Wysokosc", &TUstawienia::Wysokosc},
    {"regonDrukuj", &TUstawienia::regonDrukuj},
    {"nrPrawaDrukuj", &TUstawienia::nrPrawaDrukuj},
    {"CzcionkaRozmiar01", &TUstawienia::CzcionkaRozmiar01},
    {"CzcionkaRozmiar02", &TUstawienia::CzcionkaRozmiar02},
    {"CzcionkaRozmiar03", &TUstawienia::CzcionkaRozmiar03},
    {"CzcionkaRozmiar04", &TUstawienia::CzcionkaRozmiar04},
    {"CzcionkaRozmiar05", &TUstawienia::CzcionkaRozmiar05},
    {"CzcionkaRozmiar06", &TUstawienia::CzcionkaRozmiar06},
    {"CzcionkaRozmiar07", &TUstawienia::CzcionkaRozmiar07},
    {"CzcionkaRozmiar08", &TUstawienia::CzcionkaRozmiar08},
    {"CzcionkaRozmiar09", &TUstawienia::CzcionkaRozmiar09},
    {"CzcionkaRozmiar10", &TUstawienia::CzcionkaRozmiar10},
    {"StopkaPolozenie", &TUstawienia::StopkaPolozenie},
    {"LiniaPacjentGora", &TUstawienia::LiniaPacjentGora},
    {"LiniaNfzDol", &TUstawienia::LiniaNfzDol},
    {"LiniaPacjentDol", &TUstawienia::LiniaPacjentDol},
    {"LiniaLekiGora", &TUstawienia::LiniaLekiGora},
    {"LiniaLekiWysokosc", &TUstawienia::LiniaLekiWysokosc},
    {"LiniaLekarzGora", &TUstawienia::LiniaLekarzGora},
    {"LiniaDatySrodek", &TUstawienia::LiniaDatySrodek},
    {"LiniaNfzPion", &TUstawienia::LiniaNfzPion},
    {"LiniaSrodekDatyLekarz", &TUstawienia::LiniaSrodekDatyLekarz},
    {"PogrubStale", &TUstawienia::PogrubStale},
    {"RamkiWewnWl", &TUstawienia::RamkiWewnWl},
    {"RamkiLekiWl", &TUstawienia::RamkiLekiWl},
    {"PeselKratki", &TUstawienia::PeselKratki},
    {"Pogrub01", &TUstawienia::Pogrub01},
    {"Pogrub02", &TUstawienia::Pogrub02},
    {"Pogrub03", &TUstawienia::Pogrub03},
    {"Pogrub04", &TUstawienia::Pogrub04},
    {"Pogrub05", &TUstawienia::Pogrub05},
    {"Pogrub06", &TUstawienia::Pogrub06},
    {"Pogrub07", &TUstawienia::Pogrub07},
    {"Pogrub08", &TUstawienia::Pogrub08},
    {"Pogrub09", &TUstawienia::Pogrub09},
    {"Pogrub10", &TUstawienia::Pogrub10},
    {"PodpisLogo", &TUstawienia::PodpisLogo},
};

} // namespace

TUstawienia &TUstawienia::Instance()
{
    // The settings scheme has its own shared rank, separate from the provider's.
    return SharedInstance<TUstawienia>(TSharedRank::Ustawienia);
}

TSqlTable &TUstawienia::GetTable()
{
    return OpenTable(&CreateUstawieniaTable);
}

QString TUstawienia::GetTableName() const
{
    return kTable;
}

void TUstawienia::LoadFields(TDataSet &dataSet)
{
    // The key is read apart from the others because kColumns leaves it out.
    Id = dataSet.FieldByName(QStringLiteral("id")).AsLargeInt();
    LoadColumns(*this, kColumns, dataSet);
}

void TUstawienia::StoreFields(TDataSet &dataSet)
{
    // The key is never written; the row keeps its own id.
    StoreColumns(*this, kColumns, dataSet);
}

TUstawienia::TBlankFont TUstawienia::BlankFont(int n) const
{
    // The three tables list the groups in the same order, so one index picks the face, size and
    // bold of the same group.
    static constexpr std::array<QString TUstawienia::*, 10> names{
        &TUstawienia::Czcionka01, &TUstawienia::Czcionka02, &TUstawienia::Czcionka03, &TUstawienia::Czcionka04,
        &TUstawienia::Czcionka05, &TUstawienia::Czcionka06, &TUstawienia::Czcionka07, &TUstawienia::Czcionka08,
        &TUstawienia::Czcionka09, &TUstawienia::Czcionka10};
    static constexpr std::array<int TUstawienia::*, 10> sizes{
        &TUstawienia::CzcionkaRozmiar01, &TUstawienia::CzcionkaRozmiar02, &TUstawienia::CzcionkaRozmiar03,
        &TUstawienia::CzcionkaRozmiar04, &TUstawienia::CzcionkaRozmiar05, &TUstawienia::CzcionkaRozmiar06,
        &TUstawienia::CzcionkaRozmiar07, &TUstawienia::CzcionkaRozmiar08, &TUstawienia::CzcionkaRozmiar09,
        &TUstawienia::CzcionkaRozmiar10};
    static constexpr std::array<bool TUstawienia::*, 10> bold{
        &TUstawienia::Pogrub01, &TUstawienia::Pogrub02, &TUstawienia::Pogrub03, &TUstawienia::Pogrub04,
        &TUstawienia::Pogrub05, &TUstawienia::Pogrub06, &TUstawienia::Pogrub07, &TUstawienia::Pogrub08,
        &TUstawienia::Pogrub09, &TUstawienia::Pogrub10};
    // With n = 1 the index is 0. An n outside 1 to 10 makes at throw std::out_of_range; n = 0
    // wraps to the largest size_t, which throws the same way.
    const std::size_t i = std::size_t(n - 1);
    // The three values are taken from this record's fields.
    return {this->*names.at(i), this->*sizes.at(i), this->*bold.at(i)};
}

void TUstawienia::SetDefaults()
{
    // One face serves the common font and all ten groups. Nazwa, CzcionkaRozmiar and Id are left
    // untouched.
    const QString font = QStringLiteral("Liberation Sans");
    // One of the two blank patterns the WzorRecepty field accepts.
    WzorRecepty = QStringLiteral("2011-12-23");
    CzcionkaNazwa = font;
    PogrubStale = true;
    RamkiWewn = 0;
    RamkiWewnPrzeryw = 0;
    LinieCiecia = 0;
    PodpisTekst = QStringLiteral("Dane podmiotu drukującego");
    PodpisLogo.Clear();
    // A blank 99 mm wide and 210 mm high.
    Szerokosc = 99;
    Wysokosc = 210;
    RamkiWewnWl = true;
    RamkiLekiWl = true;
    PeselKratki = false;
    // 0 means neither the REGON nor the right-to-practise number is printed.
    regonDrukuj = 0;
    nrPrawaDrukuj = 0;
    // Two blanks mean no entitlements code, and likewise below no chronic-disease code.
    uprawnienia = QStringLiteral("  ");
    przewlekle = QStringLiteral("  ");
    miasto.clear();
    for (QString *name : {&Czcionka01, &Czcionka02, &Czcionka03, &Czcionka04, &Czcionka05, &Czcionka06, &Czcionka07,
                          &Czcionka08, &Czcionka09, &Czcionka10})
        *name = font;
    const std::array<int *, 10> sizes{&CzcionkaRozmiar01, &CzcionkaRozmiar02, &CzcionkaRozmiar03, &CzcionkaRozmiar04,
                                      &CzcionkaRozmiar05, &CzcionkaRozmiar06, &CzcionkaRozmiar07, &CzcionkaRozmiar08,
                                      &CzcionkaRozmiar09, &CzcionkaRozmiar10};
    // Sizes for groups 1 to 10 in order: group 1 gets 25, group 2 gets 12, group 10 gets 18.
    const std::array<int, 10> sizeDefaults{25, 12, 14, 14, 18, 18, 18, 12, 18, 18};
    for (std::size_t i = 0; i < sizes.size(); ++i)
        *sizes[i] = sizeDefaults[i];
    for (bool *bold :
         {&Pogrub01, &Pogrub02, &Pogrub03, &Pogrub04, &Pogrub05, &Pogrub06, &Pogrub07, &Pogrub08, &Pogrub09, &Pogrub10})
        *bold = false;
    // 0 makes the footer span the whole width.
    StopkaPolozenie = 0;
    // Line positions are in per mille of the blank, so 220 on a 210 mm blank lies 46.2 mm down.
    LiniaPacjentGora = 220;
    LiniaNfzDol = 300;
    LiniaPacjentDol = 374;
    LiniaLekiGora = 395;
    LiniaLekiWysokosc = 60;
    LiniaLekarzGora = 840;
    LiniaDatySrodek = 910;
    LiniaNfzPion = 346;
    LiniaSrodekDatyLekarz = 230;
}

std::unique_ptr<TSqlQuery> TUstawienia::QueryAll(qint64 AId)
{
    // The order is fixed here and takes no caller text, so unlike TSwiadcz::QueryList it needs no
    // CheckedOrder.
    auto query = CreateQuery(QStringLiteral("select * from ") + kTable + QStringLiteral(" order by nazwa"));
    OpenOnId(*query, AId);
    return query;
}

void TUstawienia::ListNames(QStringList &Strings, bool Clear)
{
    // With Clear false the names are added after whatever Strings already holds.
    if (Clear)
        Strings.clear();
    TSqlTable &table = GetTable();
    // The walk leaves the table at Eof. Rows are not loaded into the record's fields.
    for (table.First(); !table.Eof(); table.Next())
        Strings << table.FieldByName(QStringLiteral("nazwa")).AsString();
}

qint64 TUstawienia::IdByName(const QString &Name)
{
    // The lookup uses nazwa, the same column QueryAll and ListNames read.
    return IdByColumn(*this, QStringLiteral("nazwa"), Name);
}
