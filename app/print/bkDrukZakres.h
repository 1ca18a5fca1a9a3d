#pragma once

#include "engine/drawing/bkLayout.h"
#include "platform/canvas/Canvas.h"
#include "ui_bkDrukZakres.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class TBKPreview;

// The blank positions of the sheet the preview shows, laid out now (not those of its last
// paint), relative to the page's top-left corner.
TPositionList SheetPositionsNow(TBKPreview &preview);

// The stack height of one pool and the positions of the sheet it is printed on, chosen on
// numbered boxes laid out like the blanks of the previewed sheet.
class TFormDrukZakres : public QDialog, private Ui::TFormDrukZakres
{
    Q_OBJECT

public:
    // left, top: the window's top-left corner on the screen. preview may be null (no boxes).
    TFormDrukZakres(QWidget *owner, int left, int top, bool stackOn, int count, int maxStack, int stack,
                    TBKPreview *preview, const QString &positionList);

    // After OK: the stack height (0 without the stack switch) and the chosen positions
    // ("1,3"; empty: none chosen, which means all).
    int Stack() const { return m_stack; }
    const QString &PositionList() const { return m_positionList; }
    int MaxStack() const { return m_maxStack; }

    void FormShow();
    void AfterCBClick();
    bool StackValueValid() const;
    // "zapisz": refused (false) while the height is not valid or the sheet has no position.
    bool Label2Click();
    void Label6Click();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnLineValidation();
    void ShowStack();
    bool CanSave() const;

    bool m_stackOn;
    std::int64_t m_count;
    int m_maxStack;
    int m_stack;
    TBKPreview *m_preview;
    QString m_positionList;
    bool m_shown = false;
    std::vector<QCheckBox *> m_boxes; // owned by PanelSloty
};
