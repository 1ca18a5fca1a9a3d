#include "app/profiles/bkDialogControls.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

void SetButtonFaceReadOnly(QLineEdit &edit)
{
    edit.setReadOnly(true);
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    edit.setPalette(palette);
}

QFont DigitsFont()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

void FitEditToTexts(QLineEdit &edit, const QStringList &texts)
{
    const QFontMetrics metrics = edit.fontMetrics();
    int widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    // Inside the frame the edit keeps 2 pixels a side and its text margins, and the cursor
    // takes one more after the last character.
    const QMargins margins = edit.textMargins();
    const QSize inside(widest + 2 * 2 + margins.left() + margins.right() + 1, metrics.height());
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
    edit.setMinimumWidth(edit.style()->sizeFromContents(QStyle::CT_LineEdit, &option, inside, &edit).width());
}
