/*
 * Builds the waste warning with the percent put into its text, centred, and answers whether
 * printing goes on. Execute shows the window only at or above the global threshold. Return and
 * Enter are caught on both buttons by eventFilter and always answer No.
 */
#include "app/print/bkWasteWarning.h"

#include "app/common/bkGlobalSettings.h"
#include "app/common/bkGuard.h"
#include "engine/util/vmStrProc.h"
#include "platform/ui/DialogService.h"

#include <QKeyEvent>
#include <QTextBlockFormat>
#include <QTextCursor>

namespace {
const QString kWasteText = QStringLiteral("Ilość niewykorzystanej przestrzeni wynosi około [1]%. \n"
                                          "Czy na pewno chcesz kontynuować drukowanie ?");
}

TFormWasteWarning::TFormWasteWarning(QWidget *owner, int percent) : QDialog(owner), m_percent(percent)
{
    setupUi(this);
    QFont font = Memo1->font();
    font.setPixelSize(13);
    Memo1->setFont(font);
    // The "[1]" mark is replaced by the percent, so 37 shows as "37%".
    Memo1->setPlainText(ReplaceAll(kWasteText, QStringLiteral("[1]"), QString::number(percent)));
    QTextCursor cursor(Memo1->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
    // Enter answers No whichever button has the focus.
    BOk->installEventFilter(this);
    BitBtn2->installEventFilter(this);
    ConnectGuarded(BOk, &QPushButton::clicked, this, [this](bool) { accept(); });
    ConnectGuarded(BitBtn2, &QPushButton::clicked, this, [this](bool) { reject(); });
}

bool TFormWasteWarning::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            reject();
            // Returning true consumes the key, so the focused button never also acts on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TFormWasteWarning::Execute()
{
    // Example with a threshold of 20: a percent of 19 returns true at once without showing
    // anything, while 20 shows the window.
    if (m_percent < TGlobalSettings::WasteThreshold())
        return true;
    return Dialogs().ExecDialog(*this) == QDialog::Accepted;
}
