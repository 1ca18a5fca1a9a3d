#pragma once

// The provider record (table data_203): the health-care unit that issues the
// prescriptions, with its short name, contract, health-fund branch, REGON, logo
// and the eight lines of its header stamp, each line with a bold and an italic
// flag. TSwdFontSize holds the optional per-line font sizes of the header, read
// once from the ini file.

#include "engine/records/bkActiveRecord.h"
#include "engine/util/vmPictureStreamer.h"
#include "platform/canvas/Canvas.h"

#include <QString>
#include <QStringList>

#include <memory>

class TSwiadcz : public TActiveRecord
{
public:
    // The current provider, shared by the whole program.
    static TSwiadcz &Instance();

    void StoreFields(TDataSet &dataSet) override;
    void LoadFields(TDataSet &dataSet) override;
    TSqlTable &GetTable() override;
    QString GetTableName() const override;

    // The defaults of a new provider; Id and Lines keep their values.
    void SetDefaults();
    // Every provider, ordered by Order when it names columns of the table (each optionally
    // ASC or DESC), else by akronim; standing on the row AId when AId > 0 and it exists,
    // else on the first row. The caller owns the query.
    std::unique_ptr<TSqlQuery> QueryList(qint64 AId, const QString &Order);
    // The id of the provider whose akronim equals Akronim, letter case ignored (Polish
    // letters too); EValueNotFoundException when there is none or Akronim is blank.
    qint64 IdByAkronim(const QString &Akronim);
    // The akronim of provider AId; empty for 0 (no provider) or a provider that no longer
    // exists. Reads without moving the shared record.
    static QString AkronimOf(qint64 AId);
    // The logo (owned by the record).
    TPicture &Logo() { return logotyp; }

    // Header line flags, Line counted from 1: true exactly when the flag string has "T" there.
    bool LineBold(int Line) const;
    bool LineItalic(int Line) const;
    // Pads the flag string with "N" up to Line characters, then sets the flag at Line.
    void SetLineBold(int Line, bool Value);
    void SetLineItalic(int Line, bool Value);
    // linia1 ... linia8 without the empty or blank lines at the end (inner ones stay).
    // The list stays owned by the record and is rebuilt at the next call.
    const QStringList &GetLines();
    // Ten styles: entry i-1 bold and italic as the flags of line i.
    void GetLineStyles(TFontStyleArr &Styles) const;

    qint64 idUstaw = 0;                                                     // the provider's settings scheme
    QString akronim;                                                        // short name, unique
    QString umowa;                                                          // contract with the health fund
    QString symbolNFZ;                                                      // health-fund branch symbol
    QString regon;                                                          // REGON number
    QString pogrubienie;                                                    // bold flag per header line: "T" or "N"
    QString italic;                                                         // italic flag per header line: "T" or "N"
    TPicture logotyp;                                                       // logo
    QString linia1, linia2, linia3, linia4, linia5, linia6, linia7, linia8; // header lines
    QStringList Lines; // the header lines as GetLines last built them
};

// Ten styles without bold or italic.
void ResetFontStyles(TFontStyleArr &Styles);

// Per-line font sizes of the provider's header from the ini file, section SWDFONTSIZE,
// keys LINE1 ... LINE8 (0 when missing or not a number). Read once, when first used.
class TSwdFontSize
{
public:
    // Reads the program's ini file.
    TSwdFontSize();

    // The shared object, read from the ini file on first use.
    static TSwdFontSize &Instance();

    // The ini file holds the section.
    bool Active() const { return m_active; }
    // Size of line i (1 to 8); 0 for any other i.
    int LineSize(int i) const;
    // Eight sizes: the lines' own when Active, otherwise Default in all eight.
    void LineSizes(int Default, TIntArray &Sizes) const;

    int Size1 = 0, Size2 = 0, Size3 = 0, Size4 = 0, Size5 = 0, Size6 = 0, Size7 = 0, Size8 = 0;

private:
    bool m_active = false;
};
