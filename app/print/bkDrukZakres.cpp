/*
 * Dialog for one pool's stack height and print positions. On first show it lays out one numbered
 * check box per blank of the previewed sheet, scaled from the print area to the panel, and ticks
 * those named in the incoming comma list. Ticking a box recomputes the largest stack through
 * StackCount and resets the height to it. Every edit re-runs OnLineValidation, which enables the
 * save link only while CanSave holds. Saving writes the height and the ticked numbers back into
 * the fields that the accessors return.
 */
#include "app/print/bkDrukZakres.h"

#include "app/common/bkGuard.h"
#include "engine/drawing/bkPreview.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/util/vmStrProc.h"
#include "platform/rtl/Numeric.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

// A link underlined while the mouse is over it.
void UnderlineOnHover(TLinkLabel *link)
{
    // A disabled link is never underlined, even while hovered.
    const auto underline = [link](bool on) {
        QFont font = link->font();
        font.setUnderline(on && link->isEnabled());
        link->setFont(font);
    };
    ConnectGuarded(link, &TLinkLabel::mouseEntered, link, [underline] { underline(true); });
    ConnectGuarded(link, &TLinkLabel::mouseLeft, link, [underline] { underline(false); });
}

} // namespace

TPositionList SheetPositionsNow(TBKPreview &preview)
{
    // From the geometry, not from a drawing: the preview draws nothing in a numbering mode
    // other than the one it was made for, and the positions are the same in both.
    return preview.Sheet().PositionsFor(preview.LiczbaRecept());
}

TFormDrukZakres::TFormDrukZakres(QWidget *owner, int left, int top, bool stackOn, int count, int maxStack, int stack,
                                 TBKPreview *preview, const QString &positionList)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), m_stackOn(stackOn), m_count(count), m_maxStack(maxStack),
      m_stack(stack), m_preview(preview), m_positionList(positionList)
{
    setupUi(this);
    // The preview's blank count picks the window size; without a preview the small size is used.
    const bool large = preview && preview->LiczbaRecept() > 20;
    // More than 20 blanks take the larger window; the form's grid widens what follows its size.
    setFixedSize(large ? QSize(410, 300) : QSize(280, 200));
    // The window is placed at screen coordinates chosen by the caller, not centred on the owner.
    move(left, top);
    // The filter is used in eventFilter to keep focus on the height field while its value is out
    // of range.
    Edwstosie->installEventFilter(this);
    // Each keystroke in the height field re-validates, so the save link follows the text as it is
    // typed.
    ConnectGuarded(Edwstosie, &QLineEdit::textChanged, this, [this](const QString &) { OnLineValidation(); });
    for (TLinkLabel *link : {Label2, Label6})
        UnderlineOnHover(link);
    ConnectGuarded(Label2, &TLinkLabel::clicked, this, [this] { Label2Click(); });
    ConnectGuarded(Label6, &TLinkLabel::clicked, this, [this] { Label6Click(); });
}

void TFormDrukZakres::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow creates the check boxes, so it must run once only: a second run would add a second
    // set of boxes to m_boxes and the panel.
    if (!m_shown) {
        m_shown = true;
        Guarded([this] { FormShow(); });
    }
}

void TFormDrukZakres::ShowStack()
{
    // With the stack switch off the field keeps its placeholder text.
    if (m_stackOn) {
        Edwstosie->setText(QString::number(m_stack));
        Lzakres->setText(QStringLiteral("zakres: 1 do ") + QString::number(m_maxStack));
    }
}

void TFormDrukZakres::FormShow()
{
    if (m_stackOn) {
        ShowStack();
    } else {
        // The placeholder is never parsed, because StackValueValid answers true while the switch
        // is off.
        Edwstosie->setText(QStringLiteral("<nie dotyczy>"));
        Lzakres->clear();
    }
    Edwstosie->setEnabled(m_stackOn);
    Label1->setEnabled(m_stackOn);
    Lzakres->setEnabled(m_stackOn);
    // Without a preview no boxes are made, so m_boxes stays empty and CanSave refuses.
    if (m_preview) {
        const TRect area = m_preview->GetPrintArea();
        const TPositionList positions = SheetPositionsNow(*m_preview);
        // A print area without size places every box at the panel's corner.
        const double scaleX = area.Width() > 0 ? double(PanelSloty->width()) / area.Width() : 0.0;
        const double scaleY = area.Height() > 0 ? double(PanelSloty->height()) / area.Height() : 0.0;
        int number = 1;
        for (const TPosition &position : positions) {
            // Boxes are numbered from 1 in the order of the sheet's positions; that number is what
            // the position list stores.
            auto *box = new QCheckBox(QString::number(number), PanelSloty);
            box->setObjectName(QStringLiteral("CB%1").arg(number));
            box->setGeometry(int(Round(position.x * scaleX)), int(Round(position.y * scaleY)), 30,
                             box->sizeHint().height());
            box->show();
            m_boxes.push_back(box);
            ++number;
        }
        QStringList items;
        QString rest = m_positionList;
        // Splits the list on commas, e.g. "1, 3" gives "1" and " 3".
        while (!rest.isEmpty()) {
            items << FirstToken(rest, u',');
            rest = SkipToken(rest, u',');
        }
        for (int k = 1; k <= int(m_boxes.size()); ++k) {
            for (const QString &item : items) {
                // Tokens are trimmed before comparison, so " 3" ticks box 3; a token outside 1..N
                // ticks nothing.
                if (StrToInt64Safe(TrimBlanks(item)) == k)
                    m_boxes[k - 1]->setChecked(true);
            }
            // The click handlers are connected after the initial ticking, so m_maxStack keeps the
            // caller's value until the operator clicks a box.
            ConnectGuarded(m_boxes[k - 1], &QCheckBox::clicked, this, [this](bool) { AfterCBClick(); });
        }
    }
    OnLineValidation();
}

void TFormDrukZakres::AfterCBClick()
{
    int checked = 0;
    for (const QCheckBox *box : m_boxes)
        checked += box->isChecked() ? 1 : 0;
    // The largest height is worked out again from the pool's count and the number of ticked
    // positions, and the height is then set to it.
    m_maxStack = int(StackCount(m_count, checked));
    m_stack = m_maxStack;
    ShowStack();
    OnLineValidation();
}

bool TFormDrukZakres::StackValueValid() const
{
    if (!m_stackOn)
        return true;
    const std::int64_t value = StrToInt64Safe(Edwstosie->text());
    // The height must lie in 1..m_maxStack; if m_maxStack is below 1, no value passes.
    return value >= 1 && value <= m_maxStack;
}

bool TFormDrukZakres::CanSave() const
{
    return StackValueValid() && !m_boxes.empty();
}

void TFormDrukZakres::OnLineValidation()
{
    Label2->setEnabled(CanSave());
}

// This is also reached from Enter in keyPressEvent, whatever the link's enabled state, so the
// check is repeated here.
bool TFormDrukZakres::Label2Click()
{
    if (!CanSave())
        return false;
    // Without the stack switch the placeholder text is not read and the height is 0.
    m_stack = m_stackOn ? int(StrToInt64Safe(Edwstosie->text())) : 0;
    QStringList chosen;
    for (int k = 1; k <= int(m_boxes.size()); ++k) {
        if (m_boxes[k - 1]->isChecked())
            chosen << QString::number(k);
    }
    // Numbers are joined in ascending box order, e.g. boxes 1 and 3 give "1,3"; no ticked box
    // gives an empty list.
    m_positionList = chosen.join(u',');
    accept();
    return true;
}

void TFormDrukZakres::Label6Click()
{
    reject();
}

void TFormDrukZakres::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter and Escape return here, so the dialog's own default-button and escape handling
        // never runs.
        Guarded([this] { Label2Click(); });
        return;
    case Qt::Key_Escape:
        Guarded([this] { Label6Click(); });
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TFormDrukZakres::eventFilter(QObject *watched, QEvent *event)
{
    // The height cannot be left while it is out of range.
    if (watched == Edwstosie && event->type() == QEvent::FocusOut && m_stackOn && !StackValueValid() && isVisible() &&
        result() == 0)
        QTimer::singleShot(0, Edwstosie, [edit = Edwstosie] { edit->setFocus(); });
    return QDialog::eventFilter(watched, event);
}
