#include "app/shell/bkSplash.h"

#include "app/common/bkPictures.h"
#include "engine/util/bkConfig.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

QPointer<TFormSplash> FormSplash;

QPoint SplashPosition(QSize screen, QSize window)
{
    return QPoint((screen.width() + 120) / 2 - window.width() / 2, screen.height() / 2 - window.height() / 2);
}

int LabelLeftForEqualMargins(QSize window, const QRect &label)
{
    return (window.width() - label.width()) - (window.height() - label.top() - label.height());
}

TFormSplash *TFormSplash::CreateAt(QWidget *owner)
{
    return new TFormSplash(owner);
}

TFormSplash::TFormSplash(QWidget *owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), Image1(new QLabel(this)),
      LProgName(new QLabel(this)), Shape1(new QWidget(this))
{
    setObjectName(QStringLiteral("FormSplash"));
    setFixedSize(SplashSize);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(SplashPicture());
    Image1->setGeometry(0, 0, 641, 257);

    LProgName->setObjectName(QStringLiteral("LProgName"));
    LProgName->setText(QStringLiteral("BRALKOR"));
    LProgName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(19);
    LProgName->setFont(font);
    LProgName->setStyleSheet(QStringLiteral("QLabel { color: #808080; background: white; padding: 0 6px; }"));
    LProgName->setGeometry(400, 212, 200, 27);

    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(rect());
    Shape1->installEventFilter(this);
    Shape1->raise();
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
        Shape1MouseDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
