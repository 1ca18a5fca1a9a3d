/*
 * Maps the provider record onto table data_203 through kColumns. LoadFields reads the key and then
 * every listed column, while StoreFields writes only the listed columns and never the key. The
 * header's bold and italic flags are kept as strings of "T" and "N", one character per line, and
 * FlagAt and SetFlagAt read and grow them. TSwdFontSize reads per-line sizes from the ini file and
 * shares TSwiadcz's TSharedRank::Swiadcz rank.
 */
#include "engine/records/bkSwiadcz.h"

#include "engine/records/bkRecordQueries.h"
#include "engine/util/vmStrProc.h"
#include "platform/settings/IniFile.h"

#include <array>

namespace {

const QString kTable = QStringLiteral("data_203");

// Every column but id. Columns are matched by name, so their order here is free, but each name
// must exist in data_203, and each field's type picks the load and store overload.
const TColumn<TSwiadcz> kColumns[] = {
    {"idUstaw", &TSwiadcz::idUstaw},     {"akronim", &TSwiadcz::akronim}, {"umowa", &TSwiadcz::umowa},
    {"symbolNFZ", &TSwiadcz::symbolNFZ}, {"regon", &TSwiadcz::regon},     {"pogrubienie", &TSwiadcz::pogrubienie},
    {"italic", &TSwiadcz::italic},       {"logotyp", &TSwiadcz::logotyp}, {"linia1", &TSwiadcz::linia1},
    {"linia2", &TSwiadcz::linia2},       {"linia3", &TSwiadcz::linia3},   {"linia4", &TSwiadcz::linia4},
    {"linia5", &TSwiadcz::linia5},       {"linia6", &TSwiadcz::linia6},   {"linia7", &TSwiadcz::linia7},
    {"linia8", &TSwiadcz::linia8},
};

// Header lines hold eight flags; the styles handed to the drawing have ten entries.
constexpr int kHeaderLines = 8;
// Entries 9 and 10 read flags 9 and 10, which are set only when a flag string is longer than eight
// characters; otherwise they stay plain.
constexpr int kStyleEntries = 10;

const QChar kSet = QLatin1Char('T');
const QChar kUnset = QLatin1Char('N');

// Index i holds line i + 1, which is the order GetLines and SetDefaults rely on.
std::array<QString TSwiadcz::*, kHeaderLines> LineFields()
{
    return {&TSwiadcz::linia1, &TSwiadcz::linia2, &TSwiadcz::linia3, &TSwiadcz::linia4,
            &TSwiadcz::linia5, &TSwiadcz::linia6, &TSwiadcz::linia7, &TSwiadcz::linia8};
}

bool FlagAt(const QString &flags, int line)
{
    return line >= 1 && line <= flags.size() && flags[line - 1] == kSet;
}

void SetFlagAt(QString &flags, int line, bool value)
{
    if (line < 1)
        return;
    if (flags.size() < line)
        flags += QString(line - flags.size(), kUnset);
    flags[line - 1] = value ? kSet : kUnset;
}

} // namespace

TSwiadcz &TSwiadcz::Instance()
{
    return SharedInstance<TSwiadcz>(TSharedRank::Swiadcz);
}

TSqlTable &TSwiadcz::GetTable()
{
    return OpenTable(&CreateSwiadczTable);
}

QString TSwiadcz::GetTableName() const
{
    return kTable;
}

void TSwiadcz::LoadFields(TDataSet &dataSet)
{
    // The key comes first because kColumns leaves it out.
    Id = dataSet.FieldByName(QStringLiteral("id")).AsLargeInt();
    LoadColumns(*this, kColumns, dataSet);
}

void TSwiadcz::StoreFields(TDataSet &dataSet)
{
    // Id is not written here; kColumns has no key.
    StoreColumns(*this, kColumns, dataSet);
}

void TSwiadcz::SetDefaults()
{
    // A new provider takes scheme 1, the default settings scheme.
    idUstaw = 1;
    akronim.clear();
    umowa.clear();
    symbolNFZ.clear();
    regon.clear();
    pogrubienie = QString(kHeaderLines, kUnset);
    italic = QString(kHeaderLines, kUnset);
    logotyp.Clear();
    for (auto line : LineFields())
        (this->*line).clear();
}

std::unique_ptr<TSqlQuery> TSwiadcz::QueryList(qint64 AId, const QString &Order)
{
    QString order = CheckedOrder(Order, TableColumnNames(kTable));
    if (order.isEmpty())
        order = QStringLiteral("akronim");
    auto query = CreateQuery(QStringLiteral("select * from ") + kTable + QStringLiteral(" order by ") + order);
    OpenOnId(*query, AId);
    return query;
}

qint64 TSwiadcz::IdByAkronim(const QString &Akronim)
{
    return IdByColumn(*this, QStringLiteral("akronim"), Akronim);
}

QString TSwiadcz::AkronimOf(qint64 AId)
{
    if (AId <= 0)
        return {};
    // A separate query with a bound id reads the name, so the shared record's fields and table
    // cursor stay where they are.
    auto query = CreateQuery(QStringLiteral("select akronim from ") + kTable + QStringLiteral(" where id=:id"));
    query->SetParam(QStringLiteral("id"), AId);
    query->Open();
    return query->IsEmpty() ? QString() : query->FieldByName(QStringLiteral("akronim")).AsString();
}

bool TSwiadcz::LineBold(int Line) const
{
    return FlagAt(pogrubienie, Line);
}

bool TSwiadcz::LineItalic(int Line) const
{
    return FlagAt(italic, Line);
}

void TSwiadcz::SetLineBold(int Line, bool Value)
{
    SetFlagAt(pogrubienie, Line, Value);
}

void TSwiadcz::SetLineItalic(int Line, bool Value)
{
    SetFlagAt(italic, Line, Value);
}

const QStringList &TSwiadcz::GetLines()
{
    Lines.clear();
    for (auto line : LineFields())
        Lines << this->*line;
    // Only trailing blanks are dropped: "A", "", "B", "", "" becomes "A", "", "B".
    while (!Lines.isEmpty() && IsEmptyStr(Lines.last()))
        Lines.removeLast();
    return Lines;
}

void TSwiadcz::GetLineStyles(TFontStyleArr &Styles) const
{
    // assign zeroes all ten entries first, so the loop only has to add bits.
    Styles.assign(kStyleEntries, 0);
    for (int i = 1; i <= kStyleEntries; ++i) {
        TFontStyles &style = Styles[static_cast<std::size_t>(i - 1)];
        if (LineBold(i))
            style |= fsBold;
        if (LineItalic(i))
            style |= fsItalic;
    }
}

void ResetFontStyles(TFontStyleArr &Styles)
{
    Styles.assign(kStyleEntries, 0);
}

TSwdFontSize::TSwdFontSize()
{
    const QString section = QStringLiteral("SWDFONTSIZE");
    const TIniFile ini;
    // Without the section m_active stays false and all eight sizes stay 0.
    if (!ini.SectionExists(section))
        return;
    int *sizes[] = {&Size1, &Size2, &Size3, &Size4, &Size5, &Size6, &Size7, &Size8};
    for (int i = 0; i < kHeaderLines; ++i)
        *sizes[i] = ini.ReadInteger(section, QStringLiteral("LINE%1").arg(i + 1), 0);
    m_active = true;
}

TSwdFontSize &TSwdFontSize::Instance()
{
    return SharedInstance<TSwdFontSize>(TSharedRank::Swiadcz);
}

int TSwdFontSize::LineSize(int i) const
{
    const int sizes[] = {Size1, Size2, Size3, Size4, Size5, Size6, Size7, Size8};
    // Index i - 1 holds line i; any i outside 1 to 8 gives 0 rather than going out of bounds.
    return i >= 1 && i <= kHeaderLines ? sizes[i - 1] : 0;
}

void TSwdFontSize::LineSizes(int Default, TIntArray &Sizes) const
{
    // Default is used only while inactive; once the section exists, all eight sizes come from it,
    // zeros included.
    Sizes.assign(kHeaderLines, Default);
    if (m_active) {
        for (int i = 1; i <= kHeaderLines; ++i)
            Sizes[static_cast<std::size_t>(i - 1)] = LineSize(i);
    }
}
