#include "app/shell/bkAbout.h"

#include "app/common/bkPictures.h"
#include "app/shell/bkRtfText.h"
#include "engine/util/bkConfig.h"
#include "platform/help/HelpService.h"
#include "platform/rtl/Windows1250.h"
#include "platform/ui/DialogService.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <optional>

namespace {

// The bytes of a file in the working folder; nothing when it does not exist. A file that exists
// but cannot be read is reported and gives nothing.
std::optional<QByteArray> ReadTextFile(const QString &name)
{
    QFile file(name);
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        MessageDlg(ApplicationTitle(), QStringLiteral("Nie można odczytać pliku %1:\r%2").arg(name, file.errorString()),
                   MsgIcon::Error, mbOK);
        return std::nullopt;
    }
    return file.read(AboutFileMaxBytes);
}

QTextEdit *TextPane(const QString &name, QWidget *tab)
{
    auto *edit = new QTextEdit(tab);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setAcceptRichText(false);
    edit->setPlainText(name);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(edit);
    return edit;
}

TLinkLabel *CreditLine(const QString &name, const QString &text, QWidget *parent, bool link)
{
    auto *label = new TLinkLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    if (link) {
        label->setCursor(Qt::PointingHandCursor);
        label->setStyleSheet(QStringLiteral("color: blue;"));
    }
    return label;
}

} // namespace

TFormAbout::TFormAbout(QWidget *owner) : QDialog(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QStringLiteral("O programie i autorach"));
    setSizeGripEnabled(true);
    resize(348, 412);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    TabSheetOprogramie = new QWidget;
    TabSheetOprogramie->setObjectName(QStringLiteral("TabSheetOprogramie"));
    Image1 = new QLabel(TabSheetOprogramie);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(EmblemPicture(72));
    Image1->setAlignment(Qt::AlignCenter);
    LBralkor = new QLabel(TabSheetOprogramie);
    LBralkor->setObjectName(QStringLiteral("LBralkor"));
    LBralkor->setAlignment(Qt::AlignCenter);
    QFont titleFont = LBralkor->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    LBralkor->setFont(titleFont);
    LBralkor->setStyleSheet(QStringLiteral("color: navy;"));
    Lwersja = new QLabel(TabSheetOprogramie);
    Lwersja->setObjectName(QStringLiteral("Lwersja"));
    Lwersja->setAlignment(Qt::AlignCenter);
    auto *description = new QLabel(QStringLiteral("Seryjne drukowanie recept lekarskich z numerami i kodem paskowym."),
                                   TabSheetOprogramie);
    description->setObjectName(QStringLiteral("Label1"));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignCenter);
    LabelAutorzy = CreditLine(QStringLiteral("LabelAutorzy"),
                              QStringLiteral("Autorzy: zespół programistów Bralkor Soft"), TabSheetOprogramie, false);
    LabelFirma = CreditLine(QStringLiteral("LabelFirma"), QStringLiteral("© Bralkor Soft"), TabSheetOprogramie, false);
    LabelWwwVelmarok =
        CreditLine(QStringLiteral("LabelWwwVelmarok"),
                   QString::fromLatin1(MakerWebAddress).remove(QStringLiteral("https://")).remove(QLatin1Char('/')),
                   TabSheetOprogramie, true);
    for (QLabel *label : {static_cast<QLabel *>(LabelAutorzy), static_cast<QLabel *>(LabelFirma),
                          static_cast<QLabel *>(LabelWwwVelmarok)})
        label->setAlignment(Qt::AlignCenter);
    auto *about = new QVBoxLayout(TabSheetOprogramie);
    about->addSpacing(8);
    about->addWidget(Image1);
    about->addWidget(LBralkor);
    about->addWidget(Lwersja);
    about->addSpacing(12);
    about->addWidget(description);
    about->addStretch();
    about->addWidget(LabelAutorzy);
    about->addWidget(LabelFirma);
    about->addWidget(LabelWwwVelmarok);
    about->addSpacing(8);
    PageControl1->addTab(TabSheetOprogramie, QStringLiteral("O programie"));

    TabSheetLic = new QWidget;
    TabSheetLic->setObjectName(QStringLiteral("TabSheetLic"));
    RichEditLic = TextPane(QStringLiteral("RichEditLic"), TabSheetLic);
    PageControl1->addTab(TabSheetLic, QStringLiteral("Licencja"));

    TabSheetZmiany = new QWidget;
    TabSheetZmiany->setObjectName(QStringLiteral("TabSheetZmiany"));
    RichEditZmiany = TextPane(QStringLiteral("RichEditZmiany"), TabSheetZmiany);
    PageControl1->addTab(TabSheetZmiany, QStringLiteral("Zmiany"));
    PageControl1->setCurrentIndex(0);

    BOk = new QPushButton(QStringLiteral("&Zamknij"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    connect(BOk, &QPushButton::clicked, this, &TFormAbout::BOkClick);
    for (TLinkLabel *label : {LabelWwwVelmarok, LabelFirma, LabelAutorzy})
        connect(label, &TLinkLabel::clicked, this, &TFormAbout::LabelWwwVelmarokClick);
    connect(LabelWwwVelmarok, &TLinkLabel::mouseEntered, this, &TFormAbout::LabelWwwVelmarokMouseEnter);
    connect(LabelWwwVelmarok, &TLinkLabel::mouseLeft, this, &TFormAbout::LabelWwwVelmarokMouseLeave);
}

void TFormAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFormAbout::FormShow()
{
    LBralkor->setText(ProgramTitle());
    Lwersja->setText(QStringLiteral("(wersja: %1)").arg(QString::fromUtf16(ProgramVersion)));
    if (const auto licence = ReadTextFile(QStringLiteral("lic.rtf")))
        RichEditLic->setPlainText(DisplayLineBreaks(RtfToText(*licence)));
    if (const auto changes = ReadTextFile(QStringLiteral("zmiany.txt")))
        RichEditZmiany->setPlainText(DisplayLineBreaks(DecodeUtf8OrWindows1250(*changes)));
}

void TFormAbout::BOkClick()
{
    reject();
}

void TFormAbout::LabelWwwVelmarokClick()
{
    Help().OpenAddress(QString::fromLatin1(MakerWebAddress));
}

void TFormAbout::LabelWwwVelmarokMouseEnter()
{
    QFont font = LabelWwwVelmarok->font();
    font.setUnderline(true);
    LabelWwwVelmarok->setFont(font);
}

void TFormAbout::LabelWwwVelmarokMouseLeave()
{
    QFont font = LabelWwwVelmarok->font();
    font.setUnderline(false);
    LabelWwwVelmarok->setFont(font);
}
