/*
 * Makers of the small controls the number windows share: each widget gets its object name and its
 * parent, which owns it. Results show read-only, and digits use the system's fixed-pitch font.
 */
#include "app/common/bkDialogControls.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>

QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLineEdit *ResultEdit(QWidget *parent, const char *name, const QString &hint)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    // Click focus keeps the edit out of the Tab chain, while a click can still focus it to select
    // and copy the result.
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setToolTip(hint);
    return edit;
}

void SetButtonFaceReadOnly(QLineEdit &edit)
{
    edit.setReadOnly(true);
    QPalette palette = edit.palette();
    // Base is the background of the text area; the Button colour marks the edit as not for typing.
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    edit.setPalette(palette);
}

QFont DigitsFont()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}
