/*
 * Builds the sampler window and runs its report. The font box and the button share a top row, with
 * a stretch between them and the memo. Picking a font appends its name to the memo. The button
 * passes every font name in the box to a new TFontSampleReport, which the form keeps and hands to
 * the preview function; by default that is a modal print preview whose pages the report's Print
 * paints.
 */
#include "fontsampler/Form1.h"

#include <QFontComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

void ShowReportPreview(QWidget *parent, const TFontSampleReport &report)
{
    QPrintPreviewDialog dialog(parent);
    // The report is captured by reference and used only while exec runs, which ends before this
    // function returns.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&report](QPrinter *printer) { report.Print(*printer); });
    dialog.resize(800, 900);
    dialog.exec();
}

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));

    FontBox = new QFontComboBox(this);
    FontBox->setObjectName(QStringLiteral("FontBox"));
    FontBox->setFixedWidth(145);
    BitBtn1 = new QPushButton(QStringLiteral("start"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFixedWidth(145);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMinimumHeight(172);

    auto *top = new QHBoxLayout;
    top->addWidget(FontBox);
    top->addWidget(BitBtn1);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addStretch();
    layout->addWidget(Memo1);
    resize(354, 231);

    connect(FontBox, &QComboBox::currentIndexChanged, this, &TForm1::FontBoxChange);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
}

TForm1::~TForm1() = default;

void TForm1::FontBoxChange()
{
    Memo1->appendPlainText(FontBox->currentText());
}

void TForm1::BitBtn1Click()
{
    QStringList fontNames;
    for (int i = 0; i < FontBox->count(); ++i)
        fontNames << FontBox->itemText(i);
    // Replaces, and so frees, the report of the previous click; the new one stays alive after the
    // preview returns.
    test_report = std::make_unique<TFontSampleReport>(fontNames);
    m_preview(this, *test_report);
}
