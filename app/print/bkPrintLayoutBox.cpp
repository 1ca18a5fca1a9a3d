/*
 * Keeps the arrangement controls and the sheet preview in step both ways. PreviewFromControls and
 * PreviewOrientationFromControls push the controls into the preview; ShowLayoutFromPreview and
 * UpdateCountLimit pull the preview's state and its largest count back into the controls;
 * FillLayout reads the controls for the print. Code that sets controls raises m_settingControls so
 * that the count's valueChanged does not reach operatorChanged, and most methods put the flag's
 * earlier value back, so they can nest. Each method that touches the preview does nothing while no
 * preview is set, and holds a TPreviewUpdate until it returns.
 */
#include "app/print/bkPrintLayoutBox.h"

#include "app/common/bkGuard.h"
#include "app/print/bkPrintArrangement.h"
#include "engine/drawing/bkPreview.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <initializer_list>

TPrintLayoutBox::TPrintLayoutBox(const TControls &controls, std::function<void()> operatorChanged) : m_c(controls)
{
    // valueChanged fires for changes made by code too; the flag tells them apart, so only the
    // operator's edits call operatorChanged.
    ConnectGuarded(m_c.Count, &QSpinBox::valueChanged, m_c.Count, [this, operatorChanged](int) {
        if (!m_settingControls)
            operatorChanged();
    });
    for (QToolButton *button : m_c.Align) {
        // clicked comes from the operator and not from setChecked, so the code's own setting of
        // the buttons does not call operatorChanged here.
        ConnectGuarded(button, &QToolButton::clicked, button, [this, button, operatorChanged](bool down) {
            // One group: a button pressed down lifts the others; all may be up.
            if (down) {
                for (QToolButton *other : m_c.Align)
                    if (other != button)
                        other->setChecked(false);
            }
            operatorChanged();
        });
    }
    for (QToolButton *button : {m_c.EqSpaceH, m_c.EqSpaceV})
        ConnectGuarded(button, &QToolButton::clicked, button, [operatorChanged](bool) { operatorChanged(); });
}

int TPrintLayoutBox::PerSheet() const
{
    return m_c.Count->value();
}

void TPrintLayoutBox::AlignmentFromButtons(std::uint8_t &hAlign, std::uint8_t &vAlign) const
{
    // If more than one button were down, the last one in row order would win; with none down, both
    // outputs keep what the caller put in them.
    for (int i = 0; i < kAlignButtonCount; ++i) {
        if (m_c.Align[std::size_t(i)]->isChecked()) {
            hAlign = AlignmentOfButton(i).HAlign;
            vAlign = AlignmentOfButton(i).VAlign;
        }
    }
}

void TPrintLayoutBox::FillLayout(TPrintLayout &layout) const
{
    layout.PerSheet = PerSheet();
    // Landscape is taken as "not portrait", so with neither radio button checked the layout is
    // landscape.
    layout.Landscape = !m_c.Portrait->isChecked();
    layout.AutoLayout = m_c.Auto->isChecked();
    AlignmentFromButtons(layout.HAlign, layout.VAlign);
    layout.EqSpaceH = m_c.EqSpaceH->isChecked();
    layout.EqSpaceV = m_c.EqSpaceV->isChecked();
}

void TPrintLayoutBox::EnableManualLayout()
{
    // Automatic arrangement disables each control it decides; the Auto box itself stays enabled.
    const bool manual = !m_c.Auto->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{m_c.Count, m_c.EqSpaceH, m_c.EqSpaceV, m_c.Orientation,
                                                             m_c.Portrait, m_c.Landscape})
        control->setEnabled(manual);
    for (QToolButton *button : m_c.Align)
        button->setEnabled(manual);
}

void TPrintLayoutBox::UpdateCountLimit()
{
    if (!m_preview)
        return;
    const TPreviewUpdate update(m_preview);
    const int value = m_c.Count->value();
    // The largest count is read with the preview's count set to -1, and then the count the spin
    // box showed is put back; a negative MaxNum becomes 0.
    m_preview->SetLiczbaRecept(-1);
    int most = std::max(m_preview->MaxNum(), 0);
    m_preview->SetLiczbaRecept(value);
    // Saving and restoring the flag, rather than clearing it, keeps it up when a caller has
    // already raised it.
    const bool wasSetting = m_settingControls;
    m_settingControls = true;
    if (m_c.Auto->isChecked()) {
        m_preview->SetLiczbaRecept(most);
        m_c.Count->setValue(most);
    }
    m_preview->SetAuto(m_c.Auto->isChecked());
    if (m_c.Auto->isChecked()) {
        // Automatic arrangement may have turned the page: the count is the most that fit now.
        m_preview->SetLiczbaRecept(-1);
        most = std::max(m_preview->MaxNum(), 0);
        m_preview->SetLiczbaRecept(most);
        // The maximum is raised before setValue, because QSpinBox clamps a value that lies above
        // its maximum.
        m_c.Count->setMaximum(std::max(most, 0));
        m_c.Count->setValue(most);
    }
    // In manual arrangement QSpinBox clamps a larger value down to the new maximum: 8 shown with
    // only 6 fitting gives 6, and the preview's count of 8 is cut to 6 below.
    m_c.Count->setMaximum(most);
    // Never more blanks than the page holds.
    if (m_preview->LiczbaRecept() > most)
        m_preview->SetLiczbaRecept(most);
    m_settingControls = wasSetting;
}

void TPrintLayoutBox::ShowLayoutFromPreview()
{
    if (!m_preview)
        return;
    const TPreviewUpdate update(m_preview);
    const bool wasSetting = m_settingControls;
    m_settingControls = true;
    if (m_preview->Orientation())
        m_c.Landscape->setChecked(true);
    else
        m_c.Portrait->setChecked(true);
    m_c.EqSpaceH->setChecked(m_preview->EqSpaceH());
    m_c.EqSpaceV->setChecked(m_preview->EqSpaceV());
    // A button is down only when both its horizontal and its vertical alignment match the preview;
    // a pair that no button has leaves all of them up.
    for (int i = 0; i < kAlignButtonCount; ++i)
        m_c.Align[std::size_t(i)]->setChecked(m_preview->HAlign() == AlignmentOfButton(i).HAlign &&
                                              m_preview->VAlign() == AlignmentOfButton(i).VAlign);
    const int most = std::max(m_preview->MaxNum(), 0);
    // The maximum is only raised here and never lowered, so setting the value to most is never
    // clamped.
    if (most > m_c.Count->maximum())
        m_c.Count->setMaximum(most);
    m_c.Count->setValue(most);
    m_settingControls = wasSetting;
}

void TPrintLayoutBox::PreviewFromControls()
{
    if (!m_preview)
        return;
    const TPreviewUpdate update(m_preview);
    PreviewOrientationFromControls();
    m_preview->SetEqSpaceH(m_c.EqSpaceH->isChecked());
    m_preview->SetEqSpaceV(m_c.EqSpaceV->isChecked());
    // With no button down, the preview gets alignment 0, 0.
    std::uint8_t hAlign = 0;
    std::uint8_t vAlign = 0;
    AlignmentFromButtons(hAlign, vAlign);
    m_preview->SetHAlign(hAlign);
    m_preview->SetVAlign(vAlign);
    // Under automatic arrangement the preview keeps the count it chose itself.
    if (!m_c.Auto->isChecked())
        m_preview->SetLiczbaRecept(m_c.Count->value());
}

void TPrintLayoutBox::PreviewOrientationFromControls()
{
    if (m_preview)
        m_preview->SetOrientation(!m_c.Portrait->isChecked());
}

void TPrintLayoutBox::FillSheetWhenAuto()
{
    // The count is only ever raised here, to the maximum; the flag keeps that change away from
    // operatorChanged.
    if (m_c.Auto->isChecked() && m_c.Count->value() < m_c.Count->maximum()) {
        m_settingControls = true;
        m_c.Count->setValue(m_c.Count->maximum());
        m_settingControls = false;
    }
}
