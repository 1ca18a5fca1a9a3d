#include "app/shell/bkPageAbout.h"

#include "app/common/bkLinkLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QFont TahomaFont(QWidget *widget)
{
    QFont font = widget->font();
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    return font;
}

QLabel *Memo(const QString &name, const QString &text, QWidget *parent)
{
    auto *memo = new QLabel(text, parent);
    memo->setObjectName(name);
    memo->setWordWrap(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    memo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return memo;
}

} // namespace

TPageAbout::TPageAbout(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PAbout"));
    setFont(TahomaFont(this));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    LabelBralkorPro = new QLabel(this);
    LabelBralkorPro->setObjectName(QStringLiteral("LabelBralkorPro"));
    QFont title = font();
    title.setPointSizeF(title.pointSizeF() * 2);
    title.setBold(true);
    LabelBralkorPro->setFont(title);
    LabelBralkorPro->setStyleSheet(QStringLiteral("color: navy;"));

    MemoAbout1 = Memo(QStringLiteral("MemoAbout1"),
                      QStringLiteral("Bralkor Pro to wszechstronne narzędzie do seryjnego drukowania recept lekarskich "
                                     "z kodem paskowym. W instrukcji "
                                     "użytkownika znajdziesz szczegółowy opis wszystkich funkcji programu."),
                      this);
    MemoAbout2 = Memo(QStringLiteral("MemoAbout2"),
                      QStringLiteral("Poniżej znajdziesz listę głównych funkcji programu. Są one dostępne również "
                                     "z paska opcji po lewej stronie okna oraz z menu programu."),
                      this);

    struct LinkText
    {
        TLinkLabel **label;
        const char *name;
        const char *caption;
        QLabel **memo;
        const char *memoName;
        QString description;
    };
    const LinkText links[] = {
        {&LWczytaj, "LWczytaj", "Wczytaj pulę numerów", &MWczytaj, "MWczytaj",
         QStringLiteral("pule numeracyjne przydzielane są przez NFZ; pula numeracyjna to po prostu para liczb - "
                        "numer początkowy i końcowy; "
                        "za pomocą tej funkcji możesz odczytać pule znajdujące się w pliku (o rozszerzeniu *.xmz) "
                        "otrzymanym z NFZ")},
        {&LDrukowanie, "LDrukowanie", "Drukowanie recept", &MDrukowanie, "MDrukowanie",
         QStringLiteral("funkcja pozwala na drukowanie recept numerowanych na podstawie pul numeracyjnych; możesz "
                        "wybrać, które pule "
                        "powinny zostać wydrukowane, na której drukarce, jaki jest rozmiar papieru, sposób "
                        "numerowania itp.")},
        {&LProfile, "LProfile", "Profile lekarzy/pielęgniarek", &MProfile, "MProfile",
         QStringLiteral("program pozwala na zarządzanie pulami numerów przypisanymi do wielu "
                        "lekarzy/pielęgniarek; każdy lekarz skojarzony jest ze "
                        "świadczeniodawcą (np. przychodnią, szpitalem); w danych świadczeniodawcy i profilu "
                        "lekarza/pielęgniarki wprowadzasz teksty "
                        "drukowane na recepcie")},
        {&LSchematy, "LSchematy", "Schematy ustawień", &MSchematy, "MSchematy",
         QStringLiteral("tutaj ustawiasz takie parametry wydruku recepty jak grubość linii, obramowanie (linie "
                        "cięcia), krój czcionki, dodatkowa "
                        "sygnatura w postaci tekstu lub znaku graficznego; możesz zdefiniować i wykorzystywać "
                        "wiele schematów")},
        {&LPomoc, "LPomoc", "Pomoc - szczegółowa instrukcja obsługi", &MPomoc, "MPomoc",
         QStringLiteral("jeżeli pewne funkcje są dla Ciebie nie jasne skorzystaj z instrukcji obsługi, w której "
                        "szczegółowo, krok po kroku "
                        "omówiono wszystkie możliwości programu")},
    };

    auto *linkColumn = new QVBoxLayout;
    linkColumn->setSpacing(10);
    auto *descriptions = new QGridLayout;
    QFont linkFont = font();
    linkFont.setPointSizeF(linkFont.pointSizeF() * 1.15);
    linkFont.setBold(true);
    for (const LinkText &link : links) {
        auto *label = new TLinkLabel(QString::fromUtf8(link.caption), this);
        label->setObjectName(QString::fromLatin1(link.name));
        label->setFont(linkFont);
        label->setStyleSheet(QStringLiteral("color: blue;"));
        label->setCursor(Qt::PointingHandCursor);
        *link.label = label;
        linkColumn->addWidget(label, 0, Qt::AlignLeft);
        QLabel *memo = Memo(QString::fromLatin1(link.memoName), link.description, this);
        memo->setStyleSheet(QStringLiteral("color: #404040;"));
        memo->hide();
        *link.memo = memo;
        descriptions->addWidget(memo, 0, 0);
        connect(label, &TLinkLabel::mouseEntered, this, [this, label] { LWczytajMouseEnter(label); });
        connect(label, &TLinkLabel::mouseLeft, this, [this, label] { LWczytajMouseLeave(label); });
    }

    auto *descriptionBox = new QWidget(this);
    descriptionBox->setLayout(descriptions);
    descriptionBox->setMinimumHeight(110);
    descriptions->setContentsMargins(0, 0, 0, 0);
    descriptions->setRowStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(LabelBralkorPro);
    layout->addWidget(MemoAbout1);
    layout->addWidget(MemoAbout2);
    layout->addSpacing(8);
    layout->addLayout(linkColumn);
    layout->addSpacing(8);
    layout->addWidget(descriptionBox);
    layout->addStretch();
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
