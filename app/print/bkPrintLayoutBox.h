#pragma once

// The print page's box "Rozmieszczenie": how many blanks a sheet holds, the orientation, the
// alignment and the equal spacing, kept in step with the sheet preview both ways.

#include "app/print/bkSerialPrint.h"

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TBKPreview;

class TPrintLayoutBox
{
public:
    // The page's controls (not owned).
    struct TControls
    {
        QCheckBox *Auto;     // CBRozmAuto
        QSpinBox *Count;     // EdRozmLiczba
        QLabel *Orientation; // LOrientacja
        QRadioButton *Portrait;
        QRadioButton *Landscape;
        std::array<QToolButton *, 9> Align; // row by row, from the upper left
        QToolButton *EqSpaceH;
        QToolButton *EqSpaceV;
    };
    // operatorChanged runs when the operator changes the count, an alignment or a spacing.
    TPrintLayoutBox(const TControls &controls, std::function<void()> operatorChanged);

    // The sheet preview the box follows and sets (not owned; none before it is created).
    void SetPreview(TBKPreview *preview) { m_preview = preview; }

    int PerSheet() const;
    // The pair of the alignment button that is down; hAlign, vAlign untouched when none is.
    void AlignmentFromButtons(std::uint8_t &hAlign, std::uint8_t &vAlign) const;
    // The box's part of the arrangement as the print takes it.
    void FillLayout(TPrintLayout &layout) const;

    // Automatic arrangement locks what it decides.
    void EnableManualLayout();
    // The count's most: what fits the preview's page; automatic arrangement takes it.
    void UpdateCountLimit();
    // The controls show the arrangement the preview has.
    void ShowLayoutFromPreview();
    // The preview takes the arrangement the controls show.
    void PreviewFromControls();
    // The preview takes the orientation the controls show.
    void PreviewOrientationFromControls();
    // Automatic arrangement puts as many blanks on a sheet as fit.
    void FillSheetWhenAuto();

private:
    TControls m_c;
    TBKPreview *m_preview = nullptr;
    bool m_settingControls = false; // controls are being set by the code, not the operator
};
