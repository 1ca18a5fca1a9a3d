#include "app/shell/bkPageAbout.h"

#include "app/common/bkGuard.h"
#include "app/common/bkLinkLabel.h"

#include <QLabel>

namespace {

// Tahoma where it is installed; a sans serif of the same build otherwise.
QFont TahomaFont(QWidget *widget)
{
    QFont font = widget->font();
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    return font;
}

} // namespace

TPageAbout::TPageAbout(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setFont(TahomaFont(this));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    QFont title = font();
    title.setPointSizeF(title.pointSizeF() * 2);
    title.setBold(true);
    LabelBralkorPro->setFont(title);
    // The descriptions share one place at the top of their box.
    Descriptions->setRowStretch(1, 1);

    QFont linkFont = font();
    linkFont.setPointSizeF(linkFont.pointSizeF() * 1.15);
    linkFont.setBold(true);
    for (TLinkLabel *link : {LWczytaj, LDrukowanie, LProfile, LSchematy, LPomoc}) {
        link->setFont(linkFont);
        ConnectGuarded(link, &TLinkLabel::mouseEntered, this, [this, link] { LWczytajMouseEnter(link); });
        ConnectGuarded(link, &TLinkLabel::mouseLeft, this, [this, link] { LWczytajMouseLeave(link); });
    }
}

void TPageAbout::SetTitle(const QString &title)
{
    LabelBralkorPro->setText(title);
}

std::array<QLabel *, 5> TPageAbout::Memos() const
{
    return {MWczytaj, MDrukowanie, MProfile, MSchematy, MPomoc};
}

void TPageAbout::LWczytajMouseEnter(TLinkLabel *link)
{
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    // The description whose name is the link's without its leading "L": MWczytaj for LWczytaj.
    const QString memoName = QLatin1Char('M') + link->objectName().mid(1);
    for (QLabel *memo : Memos())
        memo->setVisible(memo->objectName() == memoName);
}

void TPageAbout::LWczytajMouseLeave(TLinkLabel *link)
{
    QFont font = link->font();
    font.setUnderline(false);
    link->setFont(font);
    for (QLabel *memo : Memos())
        memo->hide();
}
