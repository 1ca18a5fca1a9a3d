/*
 * Parses an old-format pool file and works out its prescribers and their number runs once, in
 * Validate. The accessors only read m_lekarze, and out-of-range indexes give empty results. The
 * same unit provides what both readers share: bounded parsing, range joining, the error texts and
 * showing an error before it is raised again.
 */
#include "engine/poolfiles/bkXMZFacade.h"

#include "engine/numbers/bkGlobals.h"
#include "platform/ui/DialogService.h"

#include <unordered_map>

namespace {

// The header line of every old-format error text.
const QString kStructureError = QStringLiteral("Błąd struktury pliku XMZ.");

// True when b directly follows a; a pair that is not two numbers never does.
bool Follows(const QString &a, const QString &b)
{
    // A value that is not a recipe number never continues a run, so it always starts a new one.
    return IsRecipeNumber(a) && IsRecipeNumber(b) && RecipeFollows(a, b);
}

} // namespace

std::unique_ptr<TXmlDocument> ParsePoolFile(const TXMZSource &source, const TXmlParseOptions &options)
{
    // The bounds always replace whatever the caller passed; only the other options, such as the
    // encoding fallback, come from the caller.
    TXmlParseOptions bounded = options;
    bounded.MaxBytes = MaxPoolFileBytes;
    bounded.MaxTags = MaxPoolFileTags;
    bounded.MaxAttributes = MaxPoolFileAttributes;
    // Bytes already read, such as an archive entry, are parsed under the source's name; otherwise
    // the name is opened as a path.
    if (source.Content)
        return TXmlDocument::ParseBytes(*source.Content, source.Name, bounded);
    return TXmlDocument::ParseFile(source.Name, bounded);
}

TXMZRange TXMZRange::Of(const QString &start, const QString &stop)
{
    // Both ends empty or neither, so Joined and callers never see a half range.
    if (start.isEmpty() || stop.isEmpty())
        return {};
    return {start, stop};
}

QString TXMZRange::Joined() const
{
    if (Start.isEmpty() || Stop.isEmpty())
        return {};
    return Start + QLatin1Char('-') + Stop;
}

QString XMZMissingTagText(const QString &header, const QString &tag)
{
    // Each text is the header, a CR LF line break, then the specific complaint.
    return header + QStringLiteral("\r\nBrak znacznika: \"%1\".").arg(tag);
}

QString XMZMissingAttrText(const QString &header, const QString &attr, const QString &tag)
{
    return header + QStringLiteral("\r\nBrak atrybutu: \"%1\" w znaczniku: \"%2\".").arg(attr, tag);
}

QString XMZWrongNumberText(const QString &header, const QString &tag)
{
    return header + QStringLiteral("\r\nNieprawidłowy numer recepty w znaczniku: \"%1\".").arg(tag);
}

QString XMZMixedSeriesText(const QString &header, const QString &tag)
{
    return header + QStringLiteral("\r\nNiezgodność stałych części numerów w znaczniku: \"%1\".").arg(tag);
}

QString XMZTooManyRangesText(const QString &header)
{
    return header + QStringLiteral("\r\nPlik zawiera ponad %1 zakresów numerów.").arg(MaxPoolFileRanges);
}

void ShowingReaderErrors(const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &e) {
        ShowMessage(ExceptionMessage(e));
        throw;
    }
}

TXMZFacade::TXMZFacade(const TXMZSource &source, std::shared_ptr<const IXMZTestNumber> checker)
    : m_checker(std::move(checker))
{
    ShowingReaderErrors([&] {
        // Files without a declaration come in windows-1250 too.
        m_doc = ParsePoolFile(source, TXmlParseOptions{"windows-1250"});
        Validate();
    });
}

void TXMZFacade::Validate()
{
    const TXmlNode recepty = m_doc->Node().FirstChild("recepty");
    if (!recepty)
        throw EXMZNoTagRecepty(XMZMissingTagText(kStructureError, QStringLiteral("recepty")));
    const std::optional<QString> typ = recepty.Attribute("typ");
    if (!typ)
        throw EXMZNoAttrTyp(XMZMissingAttrText(kStructureError, QStringLiteral("typ"), QStringLiteral("recepty")));

    bool onePrescriber = false;
    const TXmlNode swiad = recepty.FirstChild("swiad");
    // Type "S" requires a provider with "nazwa" and "adres". "L" and "P" accept a missing provider
    // but read it when present.
    if (*typ == QLatin1String("S")) {
        if (!swiad)
            throw EXMZNoTagSwiad(XMZMissingTagText(kStructureError, QStringLiteral("swiad")));
        if (!swiad.HasAttribute("nazwa"))
            throw EXMZNoAttrNazwa(
                XMZMissingAttrText(kStructureError, QStringLiteral("nazwa"), QStringLiteral("swiad")));
        if (!swiad.HasAttribute("adres"))
            throw EXMZNoAttrAdres(
                XMZMissingAttrText(kStructureError, QStringLiteral("adres"), QStringLiteral("swiad")));
    } else if (*typ == QLatin1String("L") || *typ == QLatin1String("P")) {
        onePrescriber = true;
    } else {
        throw EXMZUnknownType(kStructureError +
                              QStringLiteral("\r\nNieprawidłowa wartość atrybutu \"typ\" w znaczniku: \"recepty\"."));
    }

    const std::vector<TXmlNode> lekarze = recepty.ElementsNamed("lekarz");
    if (lekarze.empty())
        throw EXMZNoTagLekarz(XMZMissingTagText(kStructureError, QStringLiteral("lekarz")));
    // A number belongs to its nearest prescriber only, so that prescribers nested in one
    // another never share numbers.
    std::unordered_map<quintptr, std::vector<TXmlNode>> numbersOf;
    // An "n" with no "lekarz" above it is ignored. Keying by the owner's Key sends each number to
    // exactly one prescriber, even when prescriber elements are nested.
    for (const TXmlNode &n : recepty.ElementsNamed("n")) {
        if (const TXmlNode owner = n.NearestAncestor("lekarz"))
            numbersOf[owner.Key()].push_back(n);
    }
    const QString lekarzTag = QStringLiteral("lekarz");
    m_lekarze.clear();
    m_lekarze.reserve(lekarze.size());
    std::size_t runs = 0;
    for (const TXmlNode &lekarz : lekarze) {
        Prescriber prescriber;
        prescriber.Node = lekarz;
        prescriber.ImieNazw = RequireAttribute<EXMZNoAttrImieNazw>(lekarz, "imie_nazw", kStructureError, lekarzTag);
        prescriber.PrZawod = RequireAttribute<EXMZNoAttrPrZawod>(lekarz, "pr_zawod", kStructureError, lekarzTag);
        prescriber.Pesel = RequireAttribute<EXMZNoAttrPesel>(lekarz, "pesel", kStructureError, lekarzTag);
        RequireAttribute<EXMZNoAttrIlRec>(lekarz, "il_rec", kStructureError, lekarzTag);

        // operator[] yields an empty list for a prescriber that owns no "n", which raises
        // EXMZNoTagN.
        const std::vector<TXmlNode> &numbers = numbersOf[lekarz.Key()];
        if (numbers.empty())
            throw EXMZNoTagN(XMZMissingTagText(kStructureError, QStringLiteral("n")));
        // Numbers that follow each other form one run; the file's order decides.
        QString previous;
        for (const TXmlNode &n : numbers) {
            const QString number = n.FirstChildValue();
            if (m_checker && !m_checker->Test(number))
                throw EXMZWrongNumber(XMZWrongNumberText(kStructureError, QStringLiteral("n")));
            // An empty run list starts the first run, whatever previous holds. Example: values A,
            // its successor B, then C that does not follow B give the runs A..B and C..C.
            if (prescriber.Runs.empty() || !Follows(previous, number)) {
                // The counter spans all prescribers, so the bound applies to the whole file rather
                // than to each prescriber.
                if (++runs > std::size_t(MaxPoolFileRanges))
                    throw EXMZTooManyRanges(XMZTooManyRangesText(kStructureError));
                prescriber.Runs.push_back({number, number});
            } else
                prescriber.Runs.back().Stop = number;
            previous = number;
        }
        m_lekarze.push_back(std::move(prescriber));
    }
    // This is checked only after every prescriber has been validated, so an error within a
    // prescriber is reported first.
    if (onePrescriber && m_lekarze.size() > 1)
        throw EXMZMoreThanOneLekarz(kStructureError +
                                    QStringLiteral("\r\nWięcej niż jeden wymagany znacznik: \"lekarz\"."));

    // The placeholder stays only when there is no "swiad"; the address then stays empty.
    m_swdNazwa = QStringLiteral("<niekontraktowy>");
    if (swiad) {
        m_swdNazwa = swiad.AttributeValue("nazwa");
        m_swdAdres = swiad.AttributeValue("adres");
    }
}

int TXMZFacade::LekarzCount() const
{
    return static_cast<int>(m_lekarze.size());
}

TXmlNode TXMZFacade::GetLekarz(int index) const
{
    // Out of range gives an empty node rather than an error.
    if (index < 0 || index >= LekarzCount())
        return {};
    return m_lekarze[index].Node;
}

int TXMZFacade::RangeCount(int lekarzIndex) const
{
    if (lekarzIndex < 0 || lekarzIndex >= LekarzCount())
        return 0;
    return static_cast<int>(m_lekarze[lekarzIndex].Runs.size());
}

TXMZRange TXMZFacade::Range(int lekarzIndex, int runIndex) const
{
    // RangeCount also checks lekarzIndex, returning 0 for a bad one, so this single test guards
    // both indexes.
    if (runIndex < 0 || runIndex >= RangeCount(lekarzIndex))
        return {};
    const TXMZRange &run = m_lekarze[lekarzIndex].Runs[runIndex];
    return TXMZRange::Of(run.Start, run.Stop);
}

QString TXMZFacade::GetRange(int lekarzIndex, int runIndex) const
{
    return Range(lekarzIndex, runIndex).Joined();
}

TXMZInfo TXMZFacade::GetInfo(int lekarzIndex) const
{
    TXMZInfo info;
    // An index out of range still yields the provider fields, with the prescriber fields left
    // empty.
    if (lekarzIndex >= 0 && lekarzIndex < LekarzCount()) {
        const Prescriber &lekarz = m_lekarze[lekarzIndex];
        info.LekPesel = lekarz.Pesel;
        info.LekPwz = lekarz.PrZawod;
        info.LekNazw = lekarz.ImieNazw;
    }
    info.SwdNazwa = m_swdNazwa;
    info.SwdAdres = m_swdAdres;
    return info;
}
