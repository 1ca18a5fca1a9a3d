/*
 * Builds a small, fixed-size wait dialog with one label and centres it on the primary screen.
 * ShowStructConvNotice creates it only under a QApplication and then runs the event loop once, so
 * the notice is painted before the caller's long work starts. The notice stays up as long as the
 * caller keeps the returned pointer.
 */
#include "engine/records/bkStructConvInfo.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

TFormStructConv::TFormStructConv(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FormStructConv"));
    setWindowTitle(QStringLiteral("Bralkor Pro"));
    setCursor(Qt::WaitCursor);

    Label1 = new QLabel(QStringLiteral("zaczekaj chwilę ... program aktualizuje strukturę bazy danych"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    Label1->setGeometry(8, 8, 288, 13);
    // The substitute of the original font may be wider: the text is never cut.
    Label1->resize(std::max(288, Label1->sizeHint().width()), std::max(13, Label1->sizeHint().height()));
    // The window is at least 315 by 33, otherwise the label plus an 8-pixel margin on each side.
    setFixedSize(std::max(315, Label1->width() + 16), std::max(33, Label1->height() + 16));

    // Without a primary screen the window keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

std::unique_ptr<QObject> ShowStructConvNotice()
{
    // A QWidget needs a QApplication; a console or GUI-less application, or no application at all,
    // gets null.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto notice = std::make_unique<TFormStructConv>();
    notice->show();
    // This lets the notice paint before the caller blocks on the upgrade.
    QCoreApplication::processEvents();
    return notice;
}
