#pragma once

// The small live picture of one sheet on the print page: the paper with its shadow, the
// printable area and the blanks as they will be arranged, with sample or real numbers.
// It wraps one sheet-drawing object and passes the print page's settings to it. It never
// moves the numbering on, so every repaint of the same state shows the same picture.

#include "engine/drawing/bkDrawSheet.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TPicture;

class TBKPreview : public QWidget
{
    Q_OBJECT

public:
    // Reads DRUKNAPOLACH once (writing 1 when missing): with 1 the sheet numbers per position
    // from an empty distributor, otherwise sequentially from a sample source.
    explicit TBKPreview(QWidget *parent = nullptr);
    ~TBKPreview() override;

    // Blanks per sheet; -1: as many as fit.
    int LiczbaRecept() const { return m_sheet->RecipeCount(); }
    void SetLiczbaRecept(int value) { m_sheet->SetRecipeCount(value); }
    bool DrRamki() const { return m_sheet->DrRamki(); }
    void SetDrRamki(bool value);
    bool DrNumer() const { return m_sheet->DrNumer(); }
    void SetDrNumer(bool value);
    bool DrSwiadcz() const { return m_sheet->DrSwiadcz(); }
    void SetDrSwiadcz(bool value);
    bool DrSymbKCh() const { return m_sheet->DrSymbKCh(); }
    void SetDrSymbKCh(bool value);
    const QStringList &Swiadczeniodawca() const { return m_sheet->Swiadczeniodawca; }
    QString KasaChorych() const { return m_sheet->KasaChorych; }
    void SetKasaChorych(const QString &value) { m_sheet->KasaChorych = value; }
    // True: landscape.
    bool Orientation() const { return m_sheet->Orientation(); }
    void SetOrientation(bool value) { m_sheet->SetOrientation(value); }
    // Alignment and spacing; they take effect at the next paint (bracket changes with
    // BeginUpdate / EndUpdate).
    std::uint8_t HAlign() const { return m_sheet->HAlign; }
    void SetHAlign(std::uint8_t value) { m_sheet->HAlign = value; }
    std::uint8_t VAlign() const { return m_sheet->VAlign; }
    void SetVAlign(std::uint8_t value) { m_sheet->VAlign = value; }
    bool EqSpaceH() const { return m_sheet->EqSpaceH; }
    void SetEqSpaceH(bool value) { m_sheet->EqSpaceH = value; }
    bool EqSpaceV() const { return m_sheet->EqSpaceV; }
    void SetEqSpaceV(bool value) { m_sheet->EqSpaceV = value; }
    bool Auto() const { return m_sheet->Auto(); }
    void SetAuto(bool value) { m_sheet->SetAuto(value); }
    // The most blanks that fit (limited to LiczbaRecept unless -1); empties Positions.
    int MaxNum() { return m_sheet->MaxRecipes(); }
    const std::vector<std::unique_ptr<TMedicine>> &Medicines() const { return m_sheet->Medicines; }
    const QStringList &Pacjent() const { return m_sheet->Pacjent; }
    QString Data() const { return m_sheet->Data; }
    void SetData(const QString &value) { m_sheet->Data = value; }
    QString Przewlekle() const { return m_sheet->Przewlekle; }
    void SetPrzewlekle(const QString &value) { m_sheet->Przewlekle = value; }
    QString Uprawnienia() const { return m_sheet->Uprawnienia; }
    void SetUprawnienia(const QString &value) { m_sheet->Uprawnienia = value; }
    bool Specjalny() const { return m_sheet->Specjalny; }
    void SetSpecjalny(bool value) { m_sheet->Specjalny = value; }
    const TPicture *Logotyp() const { return m_sheet->Logotyp; }
    void SetLogotyp(const TPicture *value) { m_sheet->Logotyp = value; }
    const TPicture *Signpict() const { return m_sheet->Signpict; }
    void SetSignpict(const TPicture *value) { m_sheet->Signpict = value; }

    // Places the control in its parent and makes its whole surface the drawing area.
    void PlaceSheet(int left, int top, int width, int height);
    // The paper and the printable area in millimetres, portrait terms.
    void SetPageSize(const TRect &pageMM) { m_sheet->SetPageSize(pageMM); }
    void SetPrintArea(const TRect &areaMM, bool turnsClockwise = false)
    {
        m_sheet->SetPrintArea(areaMM, turnsClockwise);
    }
    // The printable area in the control's coordinates.
    TRect GetPrintArea() const { return m_sheet->PrintAreaRect(); }
    // Hands over a new distributor; the previous one is freed.
    void SetNumerator(std::unique_ptr<TNumerator> numerator) { m_sheet->SetNumerator(std::move(numerator)); }
    // 1: show the title sheets of pads that start. No repaint of its own.
    void SetShowTitleSheet(int value) { m_showTitleSheet = value; }
    int ShowTitleSheet() const { return m_showTitleSheet; }
    // Blank positions of the last layout, relative to the page's top-left corner.
    const TPositionList &Positions() const { return m_sheet->Positions(); }

    // Stops painting (not even the background is painted) until EndUpdate, which paints at once.
    void BeginUpdate() { m_painting = false; }
    void EndUpdate();
    bool Painting() const { return m_painting; }

    // The drawing object itself.
    TBKDrawSheet &Sheet() { return *m_sheet; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void ReportPaintError(const QString &message);

    std::unique_ptr<TBKDrawSheet> m_sheet;
    int m_showTitleSheet = 0;
    bool m_painting = true;
    std::optional<QString> m_reportedError; // the paint error already reported; none after a good paint
};

// A bracket of preview changes: painting stops while the object lives and the preview paints
// once when it goes, also when an exception leaves the bracket. A bracket inside another one
// (the preview not painting already) leaves painting to the outer one. A null preview is
// allowed (the page before its preview exists).
class TPreviewUpdate
{
public:
    explicit TPreviewUpdate(TBKPreview *preview) : m_preview(preview && preview->Painting() ? preview : nullptr)
    {
        if (m_preview)
            m_preview->BeginUpdate();
    }
    ~TPreviewUpdate()
    {
        if (m_preview)
            m_preview->EndUpdate();
    }
    TPreviewUpdate(const TPreviewUpdate &) = delete;
    TPreviewUpdate &operator=(const TPreviewUpdate &) = delete;

private:
    TBKPreview *m_preview; // not owned; null when this bracket did not stop the painting
};
