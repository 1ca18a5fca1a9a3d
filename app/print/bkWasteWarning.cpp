#include "app/print/bkWasteWarning.h"

#include "engine/util/vmStrProc.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/DialogService.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const QString WasteText = QStringLiteral("Ilość niewykorzystanej przestrzeni wynosi około [1]%. \n"
                                         "Czy na pewno chcesz kontynuować drukowanie ?");
}

TFormWasteWarning::TFormWasteWarning(QWidget *owner, int percent) : QDialog(owner), m_percent(percent)
{
    setObjectName(QStringLiteral("FormWasteWarning"));
    setWindowTitle(QStringLiteral("Uwaga"));

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAutoFillBackground(true);
    QPalette red = panel->palette();
    red.setColor(QPalette::Window, QColor(204, 0, 0));
    panel->setPalette(red);
    Memo1 = new QTextEdit(panel);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Memo1->setStyleSheet(QStringLiteral("QTextEdit { background: rgb(204, 0, 0); color: white; }"));
    QFont font = Memo1->font();
    font.setPixelSize(13);
    Memo1->setFont(font);
    Memo1->setPlainText(ReplaceAll(WasteText, QStringLiteral("[1]"), QString::number(percent)));
    QTextCursor cursor(Memo1->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.mergeBlockFormat(centred);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(Memo1);

    BOk = new QPushButton(QStringLiteral("&Tak"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BitBtn2 = new QPushButton(QStringLiteral("&Nie"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Enter answers No whichever button has the focus.
    BOk->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    BitBtn2->setDefault(true);
    BOk->installEventFilter(this);
    BitBtn2->installEventFilter(this);
    connect(BOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BOk);
    buttons->addWidget(BitBtn2);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    resize(470, 150);
}

bool TFormWasteWarning::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int TFormWasteWarning::WasteThreshold()
{
    TIniFile ini;
    const int threshold = ini.ReadInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), 5);
    if (!ini.ValueExists(QStringLiteral("MAIN"), QStringLiteral("ODPAD")))
        ini.WriteInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), threshold);
    return threshold;
}

bool TFormWasteWarning::Execute()
{
    if (m_percent < WasteThreshold())
        return true;
    return Dialogs().ExecDialog(*this) == QDialog::Accepted;
}
