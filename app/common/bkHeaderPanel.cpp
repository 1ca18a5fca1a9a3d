/*
 * Styles a QLabel as a page header: white bold text on a left-to-right blue gradient, at least 26
 * pixels tall.
 */
#include "app/common/bkHeaderPanel.h"

THeaderPanel::THeaderPanel(QWidget *parent) : QLabel(parent)
{
    setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; padding: 4px 8px; "
                                 "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, "
                                 "stop:0 #1f3f8f, stop:1 #9fb6e8); }"));
    setMinimumHeight(26);
}
