#pragma once

// The settings scheme record (table data_209): the look of a printed blank, its
// pattern and size, fonts, frame and cutting lines, the signature-box text or
// picture. Scheme 1 is the default scheme: a new provider takes it, and a profile
// whose scheme is 1 prints with its provider's scheme.

#include "engine/records/bkActiveRecord.h"
#include "engine/util/vmPictureStreamer.h"

#include <QString>
#include <QStringList>

#include <memory>

class TUstawienia : public TActiveRecord
{
public:
    TUstawienia() = default;

    // The scheme currently in use, shared by the whole program.
    static TUstawienia &Instance();

    void StoreFields(TDataSet &dataSet) override;
    void LoadFields(TDataSet &dataSet) override;
    TSqlTable &GetTable() override;
    QString GetTableName() const override;

    // The defaults of a new scheme; Nazwa, CzcionkaRozmiar and Id keep their values.
    void SetDefaults();
    // All schemes by name, standing on the row AId (on the first row when there is none).
    // The caller owns the query.
    std::unique_ptr<TSqlQuery> QueryAll(qint64 AId);
    // Appends the name of every scheme in the table's own order (emptying Strings first
    // when Clear). Moves the table's cursor; the fields stay.
    void ListNames(QStringList &Strings, bool Clear);
    // The id of the scheme named Name, letter case ignored (Polish letters too);
    // EValueNotFoundException when there is none or Name is blank. The fields stay.
    qint64 IdByName(const QString &Name);
    // The signature picture (owned by the record).
    TPicture &Logo() { return PodpisLogo; }

    // Face, size and bold of text group n (1..10) of the blank: Czcionka<n>,
    // CzcionkaRozmiar<n> and Pogrub<n>.
    struct TBlankFont
    {
        QString Name;
        int Size = 0;
        bool Bold = false;
    };
    TBlankFont BlankFont(int n) const;

    QString Nazwa;
    QString WzorRecepty;      // "2011-12-23" or "2007-05-17"
    QString CzcionkaNazwa;    // common font
    int CzcionkaRozmiar = 0;  // common font size in per cent
    bool PogrubStale = false; // fixed texts in bold
    int RamkiWewn = 0;        // thickness of the inner frame lines (0 thinnest)
    int RamkiWewnPrzeryw = 0; // thickness of the broken inner lines (0 thinnest)
    int LinieCiecia = 0;      // cutting lines: 0 none, 1 partial, 2 full frame
    QString PodpisTekst;      // text of the signature box in the footer
    TPicture PodpisLogo;      // signature picture in the footer
    int Szerokosc = 0;        // blank width in mm
    int Wysokosc = 0;         // blank height in mm
    bool RamkiWewnWl = false; // inner frames printed
    bool RamkiLekiWl = false; // table of the medicines area printed
    bool PeselKratki = false; // boxes for the PESEL digits
    int regonDrukuj = 0;      // REGON: 0 no, 1 text, 2 barcode, 3 barcode without number
    int nrPrawaDrukuj = 0;    // right-to-practise number: 0 no, 1 text, 2 barcode, 3 barcode without
                              // number, 4 barcode without number or text, 5 barcode without text
    QString uprawnienia;      // entitlements code (two characters; blanks for none)
    QString przewlekle;       // chronic-disease code (two characters; blanks for none)
    QString miasto;           // town printed in the patient's address

    // Font, size and bold of the ten groups of texts on the blank.
    QString Czcionka01, Czcionka02, Czcionka03, Czcionka04, Czcionka05;
    QString Czcionka06, Czcionka07, Czcionka08, Czcionka09, Czcionka10;
    int CzcionkaRozmiar01 = 0, CzcionkaRozmiar02 = 0, CzcionkaRozmiar03 = 0, CzcionkaRozmiar04 = 0,
        CzcionkaRozmiar05 = 0;
    int CzcionkaRozmiar06 = 0, CzcionkaRozmiar07 = 0, CzcionkaRozmiar08 = 0, CzcionkaRozmiar09 = 0,
        CzcionkaRozmiar10 = 0;
    bool Pogrub01 = false, Pogrub02 = false, Pogrub03 = false, Pogrub04 = false, Pogrub05 = false;
    bool Pogrub06 = false, Pogrub07 = false, Pogrub08 = false, Pogrub09 = false, Pogrub10 = false;

    int StopkaPolozenie = 0; // footer: 0 whole width, 1 under the prescriber's data

    // Form line positions in per mille of the blank (stored and carried; not drawn).
    int LiniaPacjentGora = 0;
    int LiniaNfzDol = 0;
    int LiniaPacjentDol = 0;
    int LiniaLekiGora = 0;
    int LiniaLekiWysokosc = 0;
    int LiniaLekarzGora = 0;
    int LiniaDatySrodek = 0;
    int LiniaNfzPion = 0;
    int LiniaSrodekDatyLekarz = 0;
};
