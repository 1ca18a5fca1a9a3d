/*
 * Reads a pool file or an ".xmz" archive into memory and turns each range into a row carrying the
 * profile and provider it would go to, plus a note when the range is invalid or overlaps another.
 * ReadFile and ReadArchive pass bytes to ReadBytes. ReadBytes runs ListRanges and AppendRow for
 * each record, then NoteOverlaps over the new rows, then refreshes the profile names. The window
 * edits rows through ProfilChanged and the description setters. ImportSelected then stores each
 * selected row in one transaction with a savepoint per row, finding or making providers and
 * profiles through StoreProfile and NewProfile. m_found is cleared for each file, while m_listed
 * keeps ranges across every file this importer reads.
 */
#include "app/import/bkPoolImport.h"

#include "engine/numbers/bkGlobals.h"
#include "engine/poolfiles/bkCharRefs.h"
#include "engine/poolfiles/bkXMLLubuskieIterator.h"
#include "engine/poolfiles/bkXMZIterator.h"
#include "engine/poolfiles/bkXMZIterator2018.h"
#include "engine/poolfiles/vmZipStream.h"
#include "engine/util/vmStrProc.h"
#include "engine/util/vmUtil.h"
#include "platform/sql/SqlStatement.h"
#include "platform/ui/DialogService.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// The mark that ReadFile strips before recognising the kind, and that ReadPoolFileBytes allows for
// in its read limit.
const QByteArray Utf8Bom("\xEF\xBB\xBF");

// The file's bytes for its reader: a regular file, read up to just past the size the
// readers accept (so that they refuse a longer one, a byte-order mark left aside). Raises
// EXmlError as the XML layer does for a file it cannot read.
QByteArray ReadPoolFileBytes(const QString &path)
{
    const QFileInfo info(path);
    // A directory or other non-regular path is refused here. A missing path falls through to open,
    // which fails with Qt's own error text.
    if (info.exists() && !info.isFile())
        throw EXmlError(QStringLiteral("\"%1\" nie jest zwykłym plikiem.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EXmlError(QStringLiteral("Nie można otworzyć pliku \"%1\": %2").arg(path, file.errorString()));
    // Reading no more than this keeps memory bounded however large the file is. The byte past the
    // limit (mark included) is what lets an over-long file show up as over-long rather than as an
    // exact fit.
    QByteArray bytes = file.read(MaxPoolFileBytes + Utf8Bom.size() + 1);
    // An empty result can mean either an empty file or a failed read, so the device's error state
    // decides.
    if (file.error() != QFileDevice::NoError)
        throw EXmlError(QStringLiteral("Nie można odczytać pliku \"%1\": %2").arg(path, file.errorString()));
    return bytes;
}

// A description from a provider's name: its first characters, without blanks at either end.
QString OpisOf(const QString &swdNazwa)
{
    // The name is cut first and trimmed after, so the result can be shorter than OpisWidth. For
    // example, "  Przychodnia" gives "Przychodnia". Only space characters are trimmed.
    return TrimChar(swdNazwa.left(OpisWidth), QLatin1Char(' '));
}

// Counts QString characters; text already within the width is left as it is.
void Clip(QString &text, int width)
{
    if (text.size() > width)
        text.truncate(width);
}

// The texts of a file decoded once: the ranges of one prescriber repeat them.
class TDecodedTexts
{
public:
    // Decodes only when the slot's raw text differs from the previous call's, so consecutive
    // records of one prescriber decode each text once. The returned reference lives in the slot
    // until the next call for that slot, and Fill copies it at once.
    const QString &operator()(int slot, const QString &text)
    {
        TText &kept = m_texts[slot];
        if (!kept.valid || kept.raw != text) {
            kept.raw = text;
            kept.decoded = DecodeCharRefs(text);
            kept.opis = OpisOf(kept.decoded);
            kept.valid = true;
        }
        return kept.decoded;
    }
    // The description from the provider's name decoded last.
    const QString &Opis() const { return m_texts[SwdNazwa].opis; }

    // Slots is the count of the other values and sizes m_texts.
    enum { SwdNazwa, SwdAdres, LekNazw, Slots };

private:
    // valid makes the first call decode even when the text equals the default empty raw.
    struct TText
    {
        QString raw, decoded, opis;
        bool valid = false;
    };
    // Indexed by the enum above; kept for one ListRanges run, so nothing carries over between
    // files.
    TText m_texts[Slots];
};

// What each reader's record gives a row.
void Fill(TPoolImportRow &row, const TXMZInfo &info, TDecodedTexts &decoded)
{
    // The provider's name must be decoded before Opis() is read, since the description comes from
    // the name decoded last.
    row.swd_nazwa = decoded(TDecodedTexts::SwdNazwa, info.SwdNazwa);
    row.swd_adres = decoded(TDecodedTexts::SwdAdres, info.SwdAdres);
    row.lek_pesel = info.LekPesel;
    row.lek_pwz = info.LekPwz;
    row.lek_nazw = decoded(TDecodedTexts::LekNazw, info.LekNazw);
    row.opis = decoded.Opis();
}

void Fill(TPoolImportRow &row, const TXMZInfo2018 &info, TDecodedTexts &decoded)
{
    row.swd_nazwa = decoded(TDecodedTexts::SwdNazwa, info.SwdNazwa);
    row.swd_adres = decoded(TDecodedTexts::SwdAdres, info.SwdAdres);
    row.swd_regon = info.SwdRegon;
    row.lek_pesel = info.LekPesel;
    row.lek_pwz = info.LekPwz;
    row.lek_nazw = decoded(TDecodedTexts::LekNazw, info.LekNazw);
    row.opis = decoded.Opis();
}

// These records carry no provider data, so the provider fields and opis stay empty;
// ProviderIdByName later maps the empty name to the provider without an acronym.
void Fill(TPoolImportRow &row, const TXMLInfo &info, TDecodedTexts &decoded)
{
    row.lek_pesel = info.LekPesel;
    row.lek_pwz = info.LekPwz;
    row.lek_nazw = decoded(TDecodedTexts::LekNazw, info.LekNazw);
}

void Fill(TPoolImportRow &row, const TXMLInfoTormela &info, TDecodedTexts &decoded)
{
    row.swd_nazwa = decoded(TDecodedTexts::SwdNazwa, info.SwdNazwa);
    row.swd_adres = decoded(TDecodedTexts::SwdAdres, info.SwdAdres);
    row.swd_umowa = info.SwdUmowa;
    // The IPU number goes into the swd_regon column and is cut to its 15 characters.
    row.swd_regon = info.SwdIpu;
    row.lek_pesel = info.LekPesel;
    row.lek_pwz = info.LekPwz;
    row.lek_nazw = decoded(TDecodedTexts::LekNazw, info.LekNazw);
    row.opis = decoded.Opis();
}

// The key of a lookup, 0 when nothing is found (or the lookup fails).
template <class F> qint64 IdOrZero(F lookup)
{
    // Any std::exception from the lookup reads as "not found". Exceptions of other types still
    // propagate.
    try {
        return lookup();
    } catch (const std::exception &) {
        return 0;
    }
}

bool IsDuplicate(const QString &message)
{
    // A unique-constraint violation is recognised only by the word UNIQUE anywhere in the message,
    // case ignored.
    return message.toUpper().contains(QLatin1String("UNIQUE"));
}

bool SameNonEmpty(const QString &a, const QString &b)
{
    // False whenever a is empty, so two missing numbers never count as a match. Otherwise the
    // trimmed texts are compared ignoring case, so " ab12 " matches "AB12".
    return !IsEmptyStr(a) && TrimBlanks(a).compare(TrimBlanks(b), Qt::CaseInsensitive) == 0;
}

// The statements that bracket each row of an import, prepared once for all its rows.
class TRowStatements
{
public:
    // Built once per ImportSelected on the program's connection and run again for every row.
    TRowStatements()
        : m_savepoint(Connection(), QStringLiteral("SAVEPOINT pool_import_row")),
          m_rollback(Connection(), QStringLiteral("ROLLBACK TO pool_import_row")),
          m_release(Connection(), QStringLiteral("RELEASE pool_import_row"))
    {
    }

    void Savepoint() { m_savepoint.Run(); }
    void Rollback() { m_rollback.Run(); }
    void Release() { m_release.Run(); }

private:
    TSqlStatement m_savepoint, m_rollback, m_release;
};

// One row's changes inside the import's transaction: undone when the row fails.
class TRowSavepoint
{
public:
    // Opens the savepoint on construction. The destructor rolls back unless Keep was called, then
    // releases in either case, because ROLLBACK TO leaves the savepoint open. Errors there are
    // swallowed, since a destructor must not throw.
    explicit TRowSavepoint(TRowStatements &statements) : m_statements(statements) { m_statements.Savepoint(); }
    ~TRowSavepoint()
    {
        try {
            if (!m_kept)
                m_statements.Rollback();
            m_statements.Release();
        } catch (const std::exception &) {
            // The transaction's own end reports a broken connection.
        }
    }
    TRowSavepoint(const TRowSavepoint &) = delete;
    TRowSavepoint &operator=(const TRowSavepoint &) = delete;
    // ImportSelected calls this only after both the profile and the pool are stored.
    void Keep() { m_kept = true; }

private:
    TRowStatements &m_statements; // not owned
    bool m_kept = false;
};

} // namespace

// AppendRow calls this for every listed row, so the widths hold before the window shows a row;
// ProfilChanged clips its two columns again after an edit.
void ClipPoolImportRow(TPoolImportRow &row)
{
    Clip(row.start, 22);
    Clip(row.stop, 22);
    Clip(row.swiadcz, 120);
    Clip(row.profil, ProfilWidth);
    Clip(row.komunikat, 512);
    Clip(row.swd_nazwa, 120);
    Clip(row.swd_adres, 120);
    Clip(row.swd_umowa, 120);
    Clip(row.swd_regon, 15);
    Clip(row.lek_pesel, 20);
    Clip(row.lek_pwz, 40);
    Clip(row.lek_nazw, 120);
    Clip(row.opis, OpisWidth);
}

QString PoolImportSummaryText(const TPoolImportSummary &summary)
{
    // Lines are separated by '\r'.
    return QStringLiteral("import został zakończony\rliczba zaimportowanych pul numeracyjnych: ") +
           QString::number(summary.Pools) + QStringLiteral("\rłączna liczba zaimportowanych recept: ") +
           QString::number(summary.Recipes);
}

TPoolImport::TPoolImport() = default;
TPoolImport::~TPoolImport() = default;

TPoolFileKind TPoolImport::ReadFile(const QString &path)
{
    QByteArray bytes;
    ShowingReaderErrors([&] { bytes = ReadPoolFileBytes(path); });
    QByteArray line1, line2;
    // The kind is judged from the first two lines. After the mark is removed they are taken again,
    // so line1 starts with the content.
    FirstTwoLines(bytes, line1, line2);
    if (line1.startsWith(Utf8Bom)) {
        bytes.remove(0, Utf8Bom.size());
        FirstTwoLines(bytes, line1, line2);
    }
    const TPoolFileKind kind = PoolFileKind(line1, line2);
    // Only the 2018 format has its control bytes turned into spaces before its reader sees them.
    if (kind == TPoolFileKind::Format2018)
        bytes = ReplaceControlBytes(std::move(bytes), ' ');
    // An Unknown file lists nothing and leaves Rows and ProfileNames untouched.
    if (kind != TPoolFileKind::Unknown)
        ReadBytes(kind, bytes, path);
    return kind;
}

void TPoolImport::ReadArchive(const QString &path)
{
    std::unique_ptr<TZipFile> zip;
    ShowingReaderErrors([&] { zip = std::make_unique<TZipFile>(path); });
    // Entries are read by their position in this list, and each entry's name serves as its name in
    // the texts.
    const QStringList names = zip->FileList();
    for (qsizetype i = 0; i < names.size(); ++i) {
        QByteArray bytes;
        ShowingReaderErrors([&] { bytes = zip->ReadEntryAt(i); });
        // Every entry goes to the 2018 reader without a kind check.
        ReadBytes(TPoolFileKind::Format2018, bytes, names[i]);
    }
}

void TPoolImport::ReadBytes(TPoolFileKind kind, const QByteArray &bytes, const QString &name)
{
    // Lookups are cached per file only. first marks where this file's rows begin, so NoteOverlaps
    // looks at them alone.
    m_found.clear();
    const std::size_t first = Rows.size();
    switch (kind) {
    case TPoolFileKind::Old: {
        TXMZIterator reader(bytes, name);
        // Only the old format finds profiles by PESEL; the other kinds use the right-to-practise
        // number.
        ListRanges<TXMZIterator, TXMZInfo>(reader, TLookup::ByPesel);
        break;
    }
    case TPoolFileKind::Format2018: {
        TXMZIterator2018 reader(bytes, name);
        ListRanges<TXMZIterator2018, TXMZInfo2018>(reader, TLookup::ByPwz);
        break;
    }
    case TPoolFileKind::Lubuskie: {
        TXMLLubuskieIterator reader(bytes, name);
        ListRanges<TXMLLubuskieIterator, TXMLInfo>(reader, TLookup::ByPwz);
        break;
    }
    case TPoolFileKind::Tormela: {
        TXMLTormelaIterator reader(bytes, name);
        ListRanges<TXMLTormelaIterator, TXMLInfoTormela>(reader, TLookup::ByPwz);
        break;
    }
    case TPoolFileKind::Unknown:
        // Returns before the overlap pass and the names refresh, as nothing was listed.
        return;
    }
    NoteOverlaps(first);
    RefreshProfileNames();
}

template <class TIterator, class TInfo> void TPoolImport::ListRanges(TIterator &reader, TLookup lookup)
{
    QString start, stop;
    // start, stop and info are reused across Next calls and overwritten by each record.
    TInfo info;
    TDecodedTexts decoded;
    while (reader.Next(start, stop, info)) {
        TPoolImportRow row;
        row.start = start;
        row.stop = stop;
        Fill(row, info, decoded);
        AppendRow(std::move(row), lookup);
    }
}

void TPoolImport::AppendRow(TPoolImportRow row, TLookup lookup)
{
    // The profile: by PESEL (old format) or by the number of the right to practise; the
    // rows of one prescriber look it up once.
    const QString key =
        lookup == TLookup::ByPesel ? QStringLiteral("P") + row.lek_pesel : QStringLiteral("N") + row.lek_pwz;
    // The "P"/"N" prefix keeps a PESEL apart from a right-to-practise number with the same digits.
    // A failed lookup is cached too, as "<nowy>", so it is not repeated.
    auto found = m_found.constFind(key);
    if (found == m_found.constEnd()) {
        const qint64 profileId = IdOrZero([&] {
            return lookup == TLookup::ByPesel ? m_profil.IdByPesel(row.lek_pesel) : m_profil.IdByDaneId2(row.lek_pwz);
        });
        FillProfile(row, profileId);
        m_found.insert(key, {row.profil, row.swiadcz});
    } else {
        row.profil = found->first;
        row.swiadcz = found->second;
    }

    // The overlaps are noted once the whole file is listed.
    row.komunikat = PoolRangeError(row.start, row.stop);
    // The cached profil and swiadcz are clipped again here, which leaves them unchanged.
    ClipPoolImportRow(row);
    Rows.push_back(std::move(row));
}

void TPoolImport::NoteOverlaps(std::size_t first)
{
    // The stored pools near the file's ranges, read at once.
    std::vector<TPoolBounds> ranges;
    // Only rows without a note (ranges that passed PoolRangeError) are sent, so the stored pools
    // near them are fetched in one call.
    ranges.reserve(Rows.size() - first);
    for (std::size_t i = first; i < Rows.size(); ++i)
        if (Rows[i].komunikat.isEmpty())
            ranges.push_back({Rows[i].start, Rows[i].stop});
    TPoolRangeSet stored;
    stored.AddStoredNear(ranges);
    for (std::size_t i = first; i < Rows.size(); ++i) {
        TPoolImportRow &row = Rows[i];
        if (row.komunikat.isEmpty()) {
            // Kept on the row so ImportSelected need not query the stored pools again.
            row.overlapsStored = stored.Overlaps(row.start, row.stop);
            // A range repeated, or overlapped, by a later one of the list is noted there; an
            // overlap with a stored pool is noted first.
            const bool repeated = m_listed.AddOverlapping(row.start, row.stop);
            // AddOverlapping runs before this branch, so the range enters m_listed even when the
            // stored-pool note wins. Example: rows 100-200 then 150-250, neither stored, leave the
            // second noted as repeated and unselected.
            if (row.overlapsStored)
                row.komunikat = SPoolOverlap.toString();
            else if (repeated)
                row.komunikat = SPoolRepeatedInFile.toString();
        }
        // Rows with any note, including a range error, start unselected.
        row.selected = IsEmptyStr(row.komunikat);
    }
}

void TPoolImport::FillProfile(TPoolImportRow &row, qint64 profileId)
{
    // Loading fills m_profil, which the importer owns. A profile gone since its lookup falls back
    // to "<nowy>"; any other load error propagates.
    if (profileId > 0) {
        try {
            m_profil.Load(profileId);
            row.profil = m_profil.nazwa;
            row.swiadcz = TSwiadcz::AkronimOf(m_profil.idSwiadcz);
            return;
        } catch (const EValueNotFoundException &) {
        }
    }
    row.profil = SNowy.toString();
    row.swiadcz = SNowy.toString();
}

void TPoolImport::RefreshProfileNames()
{
    // "<nowy>" stays first, and ListNames appends the stored names after it.
    ProfileNames = QStringList{SNowy.toString()};
    m_profil.ListNames(ProfileNames, false);
}

void TPoolImport::ProfilChanged(TPoolImportRow &row)
{
    // The name stays as chosen or typed.
    Clip(row.profil, ProfilWidth);
    // FillProfile overwrites row.profil with the loaded name or "<nowy>", so the edited text is
    // saved and put back afterwards. Typing a name no profile bears keeps that name and shows
    // "<nowy>" as the provider.
    const QString profil = row.profil;
    FillProfile(row, IdOrZero([&] { return m_profil.IdByName(profil); }));
    row.profil = profil;
    Clip(row.swiadcz, 120);
}

void TPoolImport::SetOpisEmpty()
{
    // Only selected rows change, and so do the next setter's.
    for (TPoolImportRow &row : Rows)
        if (row.selected)
            row.opis.clear();
}

void TPoolImport::SetOpisFromProvider()
{
    for (TPoolImportRow &row : Rows)
        if (row.selected)
            row.opis = OpisOf(row.swd_nazwa);
}

int TPoolImport::SelectedCount() const
{
    return static_cast<int>(
        std::count_if(Rows.begin(), Rows.end(), [](const TPoolImportRow &row) { return row.selected; }));
}

TPoolImportSummary TPoolImport::ImportSelected(bool OverwriteProvider)
{
    TPoolImportSummary summary;
    TSqlConnection &connection = Connection();
    // Inside a caller's transaction the import joins it and leaves commit and rollback to the
    // caller.
    const bool ownTransaction = !connection.InTransaction();
    if (ownTransaction)
        connection.StartTransaction();
    // The profile each prescriber's rows went to: the rows after the first need no lookups.
    QHash<QString, qint64> profileOf;
    // The pools this import stored: the listing knew the others.
    TPoolRangeSet stored;
    try {
        TRowStatements statements;
        TPoolInserter inserter;
        for (const TPoolImportRow &row : Rows) {
            if (!row.selected)
                continue;
            const QString &Start = row.start;
            const QString &Stop = row.stop;
            // A row whose range no longer validates is skipped without a message.
            if (ValidatePoolRange(Start, Stop, false) != PoolRangeOk)
                continue;
            // Overlaps are checked against the pools known at listing and the ranges this call has
            // stored; pools stored by others since then are not queried again.
            const bool overlaps = row.overlapsStored || stored.Overlaps(Start, Stop);
            if (overlaps && TPula::OverlapAnswer(false) != PoolRangeOk) {
                MessageDlg(QStringLiteral("Ostrzeżenie"),
                           QStringLiteral("wystąpił nieoczekiwany problem z importem puli:\r") + Start +
                               QStringLiteral(" - ") + Stop + QStringLiteral("  (") +
                               QString::number(RecipeCountInRange(Start, Stop)) + QLatin1Char(')'),
                           MsgIcon::Warning, mbOK);
                continue;
            }
            // The error is captured inside the block, so the savepoint has rolled back before the
            // dialog appears.
            std::optional<QString> error;
            {
                TRowSavepoint savepoint(statements);
                try {
                    IShortWait wait = StartShortWait(crAppStart);
                    // Eight fields joined with a NUL character keep different splits apart, such
                    // as "ab","c" versus "a","bc". A later row identical in all eight reuses the
                    // profile id without StoreProfile.
                    const QString person = QStringList{row.profil,    row.lek_nazw,  row.lek_pwz,   row.lek_pesel,
                                                       row.swd_nazwa, row.swd_adres, row.swd_umowa, row.swd_regon}
                                               .join(QChar(0));
                    const auto known = profileOf.constFind(person);
                    const qint64 profileId =
                        known != profileOf.constEnd() ? *known : StoreProfile(row, OverwriteProvider);
                    StorePool(inserter, row, profileId);
                    savepoint.Keep();
                    // Cached only after Keep, so a failed row leaves no id behind.
                    profileOf.insert(person, profileId);
                } catch (const std::exception &e) {
                    error = ExceptionMessage(e);
                }
            }
            if (error) {
                MessageDlg(QStringLiteral("Błąd"), SPoolImportError.toString().arg(*error), MsgIcon::Error, mbOK);
                continue;
            }
            // Added only once the row is stored, so later rows of this call are checked against
            // it.
            stored.Add(Start, Stop);
            summary.Pools += 1;
            summary.Recipes += RecipeCountInRange(Start, Stop);
        }
        if (ownTransaction)
            connection.Commit();
    } catch (...) {
        if (ownTransaction)
            connection.Rollback();
        throw;
    }
    return summary;
}

qint64 TPoolImport::StoreProfile(const TPoolImportRow &row, bool OverwriteProvider)
{
    // A row whose profile column names a stored profile goes to it, whatever the file says.
    qint64 profileId = IdOrZero([&] { return m_profil.IdByName(row.profil); });
    if (profileId == 0) {
        qint64 providerId = ProviderIdByName(row.swd_nazwa);
        if (providerId == 0)
            providerId = NewProvider(row);
        else if (OverwriteProvider)
            OverwriteProviderData(providerId, row);
        profileId = NewProfile(row, providerId);
    } else if (OverwriteProvider) {
        const qint64 providerId = ProviderIdByName(row.swd_nazwa);
        if (providerId != 0)
            OverwriteProviderData(providerId, row);
        else
            NewProvider(row);
    }
    return profileId;
}

void TPoolImport::StorePool(TPoolInserter &inserter, const TPoolImportRow &row, qint64 profileId)
{
    // m_pula is reused for each row. SetDefaults and SetId(0) make each insert a fresh record.
    m_pula.SetDefaults(); // imported now, kind 5, not printed
    m_pula.SetId(0);
    m_pula.idProfil = profileId;
    m_pula.start = row.start;
    m_pula.stop = row.stop;
    m_pula.opis = row.opis;
    m_pula.SetId(inserter.Insert(m_pula));
}

qint64 TPoolImport::ProviderIdByName(const QString &name)
{
    // The name is matched against the acronym, which NewProvider sets to the file's name.
    if (!IsEmptyStr(name))
        return IdOrZero([&] { return m_swiadcz.IdByAkronim(name); });
    // Files without provider data (Lubuskie) share the one provider without an acronym.
    auto providers = m_swiadcz.QueryList(0, QString());
    // Returns the first listed provider with an empty acronym. With none, 0 makes NewProvider
    // create it, and later rows of such files then find it.
    for (; !providers->Eof(); providers->Next())
        if (IsEmptyStr(providers->FieldByName(QStringLiteral("akronim")).AsString()))
            return providers->FieldByName(QStringLiteral("id")).AsLargeInt();
    return 0;
}

qint64 TPoolImport::NewProvider(const TPoolImportRow &row)
{
    m_swiadcz.SetDefaults();
    m_swiadcz.SetId(0);
    m_swiadcz.akronim = row.swd_nazwa;
    m_swiadcz.linia1 = row.swd_nazwa;
    m_swiadcz.linia2 = row.swd_adres;
    m_swiadcz.umowa = row.swd_umowa;
    m_swiadcz.regon = row.swd_regon;
    try {
        m_swiadcz.Save();
        return m_swiadcz.GetId();
    } catch (const Exception &e) {
        // Stored meanwhile under that acronym: that provider it is.
        const qint64 existing = IsDuplicate(e.Message()) ? ProviderIdByName(row.swd_nazwa) : 0;
        if (existing == 0)
            throw;
        return existing;
    }
}

void TPoolImport::OverwriteProviderData(qint64 providerId, const TPoolImportRow &row)
{
    // The acronym is left as it is, so lookups by the file's name keep finding this provider.
    m_swiadcz.Load(providerId);
    m_swiadcz.linia1 = row.swd_nazwa;
    m_swiadcz.linia2 = row.swd_adres;
    m_swiadcz.umowa = row.swd_umowa;
    m_swiadcz.regon = row.swd_regon;
    m_swiadcz.Save();
}

qint64 TPoolImport::NewProfile(const TPoolImportRow &row, qint64 providerId)
{
    // A profile of that name exists (another range of the same prescriber made it, or the
    // operator did): it takes the pool only when it is the same person.
    if (const qint64 existing = SamePersonProfile(row))
        return existing;
    // The name is lek_nazw, never the profile column. An existing profile of that name was already
    // handled above.
    m_profil.SetDefaults();
    m_profil.SetId(0);
    // Where the name, specialisation and right-to-practise number print: as a new profile
    // of the database has it.
    m_profil.drDaneId = 1;
    m_profil.drDaneId1 = 1;
    m_profil.drDaneId2 = 1;
    m_profil.idSwiadcz = providerId;
    m_profil.nazwa = row.lek_nazw;
    m_profil.pesel = row.lek_pesel;
    m_profil.daneId = row.lek_nazw;
    m_profil.daneId2 = row.lek_pwz;
    try {
        m_profil.Save();
        return m_profil.GetId();
    } catch (const Exception &e) {
        if (!IsDuplicate(e.Message()))
            throw;
    }
    if (const qint64 existing = SamePersonProfile(row))
        return existing;
    throw Exception(QStringLiteral("profil o nazwie \"%1\" już istnieje").arg(row.lek_nazw));
}

qint64 TPoolImport::SamePersonProfile(const TPoolImportRow &row)
{
    const qint64 existing = IdOrZero([&] { return m_profil.IdByName(row.lek_nazw); });
    if (existing == 0)
        return 0;
    // Loads into m_profil, replacing whatever it held. For example, a row with right-to-practise
    // number 123 matches a stored profile whose daneId2 is " 123 ". A row with both numbers empty
    // never matches and raises.
    m_profil.Load(existing);
    if (SameNonEmpty(row.lek_pwz, m_profil.daneId2) || SameNonEmpty(row.lek_pesel, m_profil.pesel))
        return existing;
    throw Exception(QStringLiteral("profil o nazwie \"%1\" już istnieje i należy do osoby o innym numerze prawa "
                                   "wykonywania zawodu i innym numerze PESEL")
                        .arg(row.lek_nazw));
}
