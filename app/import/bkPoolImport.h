#pragma once

// What the pool import window does, without the window: recognising the kind of a
// pool file, listing its ranges with the profile each goes to and a note, and storing
// the chosen ranges as pools, with the profiles and providers they need.
//
// Files are read into memory: nothing is written beside them. The importer keeps
// record objects of its own, so the program's current profile, provider and pool stay
// as they were.

#include "engine/poolfiles/bkPoolFileKind.h"
#include "engine/records/bkProfil.h"
#include "engine/records/bkPula.h"
#include "engine/records/bkSwiadcz.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The profile and provider column of a row that makes a new profile or provider.
inline constexpr QStringView SNowy = u"<nowy>";
// The note of a range that repeats or overlaps an earlier range of the same file (or archive).
inline constexpr QStringView SPoolRepeatedInFile =
    u"zakres tej puli powtarza wcześniejszy zakres z tego samego pliku lub pokrywa się z nim";
// The message of a row that could not be stored; %1 is the error's text.
inline constexpr QStringView SPoolImportError = u"nie można wczytać puli - spróbuj dodać ręcznie (wystąpił błąd: %1)";

// One range of a pool file as the window lists it. Every text is cut to its column's width.
struct TPoolImportRow
{
    QString start;     // 22
    QString stop;      // 22
    QString swiadcz;   // 120: the acronym of the profile's provider, or "<nowy>"
    QString profil;    // 120: the profile the range goes to, or "<nowy>"
    QString komunikat; // 512: empty, or why the range should not be stored
    QString swd_nazwa; // 120
    QString swd_adres; // 120
    QString swd_umowa; // 120
    QString swd_regon; // 15
    QString lek_pesel; // 20
    QString lek_pwz;   // 40
    QString lek_nazw;  // 120
    QString opis;      // 30: the description of the pool to be stored
    bool selected = false;
    // The range shares a number with a pool stored when it was listed.
    bool overlapsStored = false;
};

inline constexpr int ProfilWidth = 120;
inline constexpr int OpisWidth = 30;

// Cuts every text of the row to its width.
void ClipPoolImportRow(TPoolImportRow &row);

struct TPoolImportSummary
{
    std::int64_t Pools = 0;
    std::int64_t Recipes = 0;
};

// "import został zakończony..." with the two counts.
QString PoolImportSummaryText(const TPoolImportSummary &summary);

class TPoolImport
{
public:
    TPoolImport();
    ~TPoolImport();
    TPoolImport(const TPoolImport &) = delete;
    TPoolImport &operator=(const TPoolImport &) = delete;

    // The ranges listed so far, in file order.
    std::vector<TPoolImportRow> Rows;
    // The choices of the profile column: "<nowy>" and every profile's name in name order.
    QStringList ProfileNames;

    // Reads a plain pool file and lists its ranges; Unknown (nothing read) for a file of no
    // known kind. A file that cannot be read, or that its reader refuses, raises the error
    // after showing its text.
    TPoolFileKind ReadFile(const QString &path);
    // Lists the ranges of every file of an ".xmz" archive, each read as a 2018-format file;
    // the first failing entry raises its error after showing its text (the rows of earlier
    // entries stay listed).
    void ReadArchive(const QString &path);
    // Lists the ranges of a file of a known kind already in memory; name serves the texts.
    void ReadBytes(TPoolFileKind kind, const QByteArray &bytes, const QString &name);

    // The profile column of the row changed: the provider column shows the provider of the
    // profile of that name, or "<nowy>" when no profile bears it.
    void ProfilChanged(TPoolImportRow &row);
    // The description of every selected row: empty, or the start of the provider's name.
    void SetOpisEmpty();
    void SetOpisFromProvider();
    int SelectedCount() const;

    // Stores a pool for every selected row, in list order, with the operator's answers to the
    // range and overlap checks (against the pools stored when the rows were listed, and those
    // this import stores); a row that cannot be stored says why and stores nothing.
    // OverwriteProvider: a stored provider named like the file's takes its name, address,
    // contract and REGON. All rows go in one transaction.
    TPoolImportSummary ImportSelected(bool OverwriteProvider);

private:
    enum class TLookup { ByPesel, ByPwz };
    template <class TIterator, class TInfo> void ListRanges(TIterator &reader, TLookup lookup);
    void AppendRow(TPoolImportRow row, TLookup lookup);
    // Notes the rows from first on that overlap a stored pool or an earlier row of the list.
    void NoteOverlaps(std::size_t first);
    void FillProfile(TPoolImportRow &row, qint64 profileId);
    void RefreshProfileNames();

    // The profile of the row's pool, found or made, with its provider found, made or
    // overwritten as the row and OverwriteProvider ask.
    qint64 StoreProfile(const TPoolImportRow &row, bool OverwriteProvider);
    void StorePool(TPoolInserter &inserter, const TPoolImportRow &row, qint64 profileId);
    qint64 ProviderIdByName(const QString &name);
    qint64 NewProvider(const TPoolImportRow &row);
    void OverwriteProviderData(qint64 providerId, const TPoolImportRow &row);
    qint64 NewProfile(const TPoolImportRow &row, qint64 providerId);
    // The stored profile named like the row's prescriber when it is the same person (the
    // same right-to-practise number or PESEL), 0 when no profile bears the name; raises when
    // it belongs to somebody else.
    qint64 SamePersonProfile(const TPoolImportRow &row);

    TProfil m_profil;
    TSwiadcz m_swiadcz;
    TPula m_pula;
    // Profile and provider columns found for a PESEL or right-to-practise number while
    // one file is listed.
    QHash<QString, std::pair<QString, QString>> m_found;
    // The ranges listed so far that can be stored: a later row that meets one of them is noted.
    TPoolRangeSet m_listed;
};
