#pragma once

// Reader of the health fund's pool files of the old format (root element "recepty"),
// and what all pool-file readers share: where a file's text comes from, the number
// check interface, the family of structure errors and their texts, and showing a
// reader's error to the operator.
//
// The old format lists single numbers per prescriber ("lekarz"); the reader joins
// numbers that follow each other into runs and yields each run as one range.

#include "platform/rtl/Exception.h"
#include "platform/xml/XmlDocument.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Where a pool file's text comes from: a file on disk, or bytes already read (an
// archive entry), with the name that error texts give.
struct TXMZSource
{
    QString Name;
    std::optional<QByteArray> Content;

    static TXMZSource FromFile(const QString &path) { return {path, std::nullopt}; }
    static TXMZSource FromBytes(const QByteArray &content, const QString &name) { return {name, content}; }
};

// Bounds of one pool file (a plain file or an archive entry), far above real files: a
// 2018-format entry holds about 1 KB, an old-format file of 100,000 numbers 3.5 MB.
// They keep a hostile file to a few seconds and a few hundred megabytes.
inline constexpr qint64 MaxPoolFileBytes = qint64(8) * 1024 * 1024;
inline constexpr qint64 MaxPoolFileTags = 500000;
inline constexpr int MaxPoolFileAttributes = 64;
// The most ranges one file may yield.
inline constexpr int MaxPoolFileRanges = 100000;

// Parses a pool file within the bounds above (options give the encoding fallback); raises
// EXmlError for a file that cannot be read, is not well-formed or breaks a bound.
std::unique_ptr<TXmlDocument> ParsePoolFile(const TXMZSource &source, const TXmlParseOptions &options = {});

// Test of one prescription number taken from a pool file.
class IXMZTestNumber
{
public:
    virtual ~IXMZTestNumber() = default;
    virtual bool Test(const QString &number) const = 0;
};

// A range as the readers yield it. Both ends are empty when either end is.
struct TXMZRange
{
    QString Start;
    QString Stop;

    static TXMZRange Of(const QString &start, const QString &stop);
    // "start-stop", or an empty string when either end is empty.
    QString Joined() const;
    bool operator==(const TXMZRange &) const = default;
};

// Structure errors of pool files. The message is the text shown to the operator.
class EXMZValidate : public Exception
{
public:
    using Exception::Exception;
};

// One class per kind of structure error, so that callers can tell them apart.
template <class Tag> class EXMZError : public EXMZValidate
{
public:
    using EXMZValidate::EXMZValidate;
};

using EXMZNoTagRecepty = EXMZError<struct EXMZNoTagReceptyTag>;     // no root "recepty"
using EXMZNoTagKomunikat = EXMZError<struct EXMZNoTagKomunikatTag>; // no root "komunikat"
using EXMZNoTagWniosek = EXMZError<struct EXMZNoTagWniosekTag>;     // no "wniosek" in "komunikat"
using EXMZNoAttrTyp = EXMZError<struct EXMZNoAttrTypTag>;           // no "typ" on "recepty", no "rodzaj" on "wniosek"
using EXMZUnknownType = EXMZError<struct EXMZUnknownTypeTag>;       // "typ" other than "S", "L" or "P"
using EXMZNoTagSwiad = EXMZError<struct EXMZNoTagSwiadTag>;         // the provider element is missing
using EXMZNoAttrNazwa = EXMZError<struct EXMZNoAttrNazwaTag>;       // the provider has no "nazwa"
using EXMZNoAttrAdres = EXMZError<struct EXMZNoAttrAdresTag>;       // the provider has no "adres"
using EXMZNoTAG_NIP = EXMZError<struct EXMZNoTAG_NIPTag>;           // the provider has no "nip"
using EXMZNoTagLekarz = EXMZError<struct EXMZNoTagLekarzTag>;       // the prescriber element is missing
using EXMZNoAttrImieNazw = EXMZError<struct EXMZNoAttrImieNazwTag>; // the prescriber has no "imie_nazw"
using EXMZNoAttrPrZawod = EXMZError<struct EXMZNoAttrPrZawodTag>;   // no "pr_zawod", "kod" or "nr-prawa"
using EXMZNoAttrPr2Zawod = EXMZError<struct EXMZNoAttrPr2ZawodTag>; // the prescriber has no "nr_prawa"
using EXMZNoAttrPesel = EXMZError<struct EXMZNoAttrPeselTag>;       // the prescriber has no "pesel"
using EXMZNoAttrIlRec = EXMZError<struct EXMZNoAttrIlRecTag>;       // the prescriber has no "il_rec"
using EXMZNoAttrNazw = EXMZError<struct EXMZNoAttrNazwTag>;         // the prescriber has no surname
using EXMZNoAttrImie = EXMZError<struct EXMZNoAttrImieTag>;         // the prescriber has no first names
using EXMZNoTagN = EXMZError<struct EXMZNoTagNTag>;                 // a prescriber without numbers "n"
using EXMZNoTagBloczek = EXMZError<struct EXMZNoTagBloczekTag>;     // no blocks "bloczki"
using EXMZNoAttrOd = EXMZError<struct EXMZNoAttrOdTag>;             // a range without its first number
using EXMZNoAttrDo = EXMZError<struct EXMZNoAttrDoTag>;             // a range without its last number
using EXMZWrongNumber = EXMZError<struct EXMZWrongNumberTag>;       // a number that fails the number check
// More prescribers than the one that the file's type allows.
using EXMZMoreThanOneLekarz = EXMZError<struct EXMZMoreThanOneLekarzTag>;
// More ranges than MaxPoolFileRanges.
using EXMZTooManyRanges = EXMZError<struct EXMZTooManyRangesTag>;

// Texts of the structure errors: the reader's header line, then what is wrong.
QString XMZMissingTagText(const QString &header, const QString &tag);
QString XMZMissingAttrText(const QString &header, const QString &attr, const QString &tag);
QString XMZWrongNumberText(const QString &header, const QString &tag);
// A range whose ends differ in their constant part (kind, prefix, branch, the digits before
// the serial, digit 21): it would print numbers that are not the pool's.
QString XMZMixedSeriesText(const QString &header, const QString &tag);
QString XMZTooManyRangesText(const QString &header);

// The attribute's value; when it is absent, raises E with the missing-attribute text
// naming attr in the element tag.
template <class E>
QString RequireAttribute(const TXmlNode &element, const char *attr, const QString &header, const QString &tag)
{
    std::optional<QString> value = element.Attribute(attr);
    if (!value)
        throw E(XMZMissingAttrText(header, QString::fromLatin1(attr), tag));
    return *std::move(value);
}

// Runs body; an error it raises is shown in a plain message window (its own text) and
// raised again.
void ShowingReaderErrors(const std::function<void()> &body);

// What the old format yields with each range.
struct TXMZInfo
{
    QString SwdNazwa; // provider name; "<niekontraktowy>" when the file has no provider
    QString SwdAdres;
    QString LekPesel;
    QString LekPwz; // number of the right to practise
    QString LekNazw;
    bool operator==(const TXMZInfo &) const = default;
};

// The parsed and validated old-format file, with its prescribers and their runs
// worked out once.
class TXMZFacade
{
public:
    // Parses and validates the file; an error is shown and raised again. A null checker
    // leaves the numbers untested. A text without an XML declaration that is not valid
    // UTF-8 is read as windows-1250.
    TXMZFacade(const TXMZSource &source, std::shared_ptr<const IXMZTestNumber> checker);

    int LekarzCount() const;
    // The index-th prescriber element (0-based), or none.
    TXmlNode GetLekarz(int index) const;
    int RangeCount(int lekarzIndex) const;
    // The run's first and last number joined by "-"; empty when out of range.
    QString GetRange(int lekarzIndex, int runIndex) const;
    TXMZRange Range(int lekarzIndex, int runIndex) const;
    TXMZInfo GetInfo(int lekarzIndex) const;

private:
    struct Prescriber
    {
        TXmlNode Node;
        QString Pesel, PrZawod, ImieNazw;
        std::vector<TXMZRange> Runs;
    };

    void Validate();

    std::unique_ptr<TXmlDocument> m_doc;
    std::shared_ptr<const IXMZTestNumber> m_checker;
    QString m_swdNazwa;
    QString m_swdAdres;
    std::vector<Prescriber> m_lekarze;
};
