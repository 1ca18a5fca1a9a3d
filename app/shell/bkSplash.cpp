/*
 * Builds and places the splash window. The constructor loads the form, the picture and the title
 * font, and each show event runs FormShow. FormShow sizes the title label, sets its right margin
 * equal to its bottom margin, and moves the window onto the owner's screen, or the primary screen
 * if there is no owner. A press on Shape1 is caught by the event filter and closes the window.
 */
#include "app/shell/bkSplash.h"

#include "app/common/bkGuard.h"
#include "app/shell/bkPictures.h"
#include "engine/util/bkConfig.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

QPointer<TFormSplash> FormSplash;

QPoint SplashPosition(QSize screen, QSize window)
{
    // For a 1920×1080 screen and a 635×253 window, x = 2040/2 − 317 = 703 and y = 540 − 126 = 414.
    return QPoint((screen.width() + 120) / 2 - window.width() / 2, screen.height() / 2 - window.height() / 2);
}

int LabelLeftForEqualMargins(QSize window, const QRect &label)
{
    // The left that leaves no right margin, minus the bottom margin, so the right and bottom
    // margins come out equal.
    return (window.width() - label.width()) - (window.height() - label.top() - label.height());
}

TFormSplash *TFormSplash::CreateAt(QWidget *owner)
{
    return new TFormSplash(owner);
}

TFormSplash::TFormSplash(QWidget *owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setupUi(this);
    // Only the main window keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    Image1->setPixmap(SplashPicture());
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(19);
    LProgName->setFont(font);
    Shape1->installEventFilter(this);
}

void TFormSplash::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TFormSplash::FormShow()
{
    LProgName->setText(ProgramTitle());
    LProgName->resize(LProgName->sizeHint().width(), 27);
    LProgName->move(LabelLeftForEqualMargins(size(), LProgName->geometry()), LProgName->y());
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->geometry().topLeft() + SplashPosition(screen->geometry().size(), size()));
}

void TFormSplash::Shape1MouseDown()
{
    close();
}

bool TFormSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Shape1 && event->type() == QEvent::MouseButtonPress) {
        Guarded([this] { Shape1MouseDown(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
