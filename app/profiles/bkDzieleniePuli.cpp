#include "app/profiles/bkDzieleniePuli.h"

#include "app/common/bkDialogControls.h"
#include "app/profiles/bkControlSum.h"
#include "engine/numbers/bkGlobals.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/DialogService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

TPoolSplit SplitPool(const QString &Start, const QString &Stop, int P)
{
    return {AddToRecipeNumber(Start, P - 1, Start, Stop, false), AddToRecipeNumber(Start, P, Start, Stop, false)};
}

int SplitPoolCount(const QString &Start, const QString &Stop)
{
    const std::int64_t count = RecipeCountInRange(Start, Stop);
    if (count < 2)
        throw Exception(QStringLiteral("Pula zbyt mała, by ją dzielić"));
    if (count > std::numeric_limits<int>::max())
        throw Exception(QStringLiteral("Pula zbyt duża, by ją dzielić w tym oknie"));
    return static_cast<int>(count);
}

namespace {

// A count of prescriptions. While typed, a number outside the range is let through (and a
// cleared box too, without complaint); leaving the box brings it into the range (or back to
// its value when cleared).
class TCountSpinEdit : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

protected:
    QValidator::State validate(QString &text, int &) const override
    {
        if (text.isEmpty())
            return QValidator::Intermediate;
        if (text.size() > 10 || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return QValidator::Invalid;
        const qint64 value = text.toLongLong();
        return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }
    void fixup(QString &text) const override
    {
        bool ok = false;
        const qint64 value = text.toLongLong(&ok);
        if (ok)
            text = QString::number(std::clamp<qint64>(value, minimum(), maximum()));
    }
};

QLineEdit *NumberEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(22);
    edit->setFocusPolicy(Qt::ClickFocus); // the Tab key passes them by
    SetButtonFaceReadOnly(*edit);
    edit->setFont(DigitsFont());
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(23, u'0')));
    return edit;
}

QGroupBox *Group(QWidget *parent, const char *name, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

TFormDzieleniePuli::TFormDzieleniePuli(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormDzieleniePuli"));
    setWindowTitle(QStringLiteral("Dzielenie puli"));
    resize(642, 330);

    TrackBarPodzial = new QSlider(Qt::Horizontal, this);
    TrackBarPodzial->setObjectName(QStringLiteral("TrackBarPodzial"));
    TrackBarPodzial->setTickPosition(QSlider::TicksBelow);
    TrackBarPodzial->setTickInterval(100);
    TrackBarPodzial->setPageStep(10);
    TrackBarPodzial->setRange(1, 1);
    auto *LbMin = NamedLabel(this, "LbMin", QStringLiteral("1"));
    LbMax = NamedLabel(this, "LbMax", QString());
    LbMax->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *GroupBox1 = Group(this, "GroupBox1", QStringLiteral("Pula oryginalna"));
    EdOrygStart = NumberEdit(GroupBox1, "EdOrygStart");
    EdOrygEnd = NumberEdit(GroupBox1, "EdOrygEnd");
    LbOrygLiczba = NamedLabel(GroupBox1, "LbOrygLiczba", QString());
    auto *original = new QGridLayout(GroupBox1);
    original->addWidget(NamedLabel(GroupBox1, "Label1", QStringLiteral("Numer początkowy")), 0, 0);
    original->addWidget(EdOrygStart, 1, 0);
    original->addWidget(NamedLabel(GroupBox1, "Label2", QStringLiteral("Numer końcowy")), 0, 1);
    original->addWidget(EdOrygEnd, 1, 1);
    original->addWidget(LbOrygLiczba, 1, 2);
    original->setColumnStretch(2, 1);

    const QString countHint = QStringLiteral("liczba druków recept na jednym arkuszu papieru");
    const auto part = [&](const char *boxName, const QString &title, QLineEdit *&start, const char *startName,
                          QLineEdit *&stop, const char *stopName, QSpinBox *&count, const char *countName,
                          const char *startLabel, const char *stopLabel, const char *countLabel) {
        QGroupBox *box = Group(this, boxName, title);
        start = NumberEdit(box, startName);
        stop = NumberEdit(box, stopName);
        count = new TCountSpinEdit(box);
        count->setObjectName(QLatin1String(countName));
        count->setToolTip(countHint);
        count->setRange(1, 1);
        count->setMinimumWidth(count->fontMetrics().horizontalAdvance(QStringLiteral("00000000000000")));
        auto *grid = new QGridLayout(box);
        grid->addWidget(NamedLabel(box, startLabel, QStringLiteral("Numer początkowy")), 0, 0);
        grid->addWidget(start, 0, 1);
        grid->addWidget(NamedLabel(box, stopLabel, QStringLiteral("Numer końcowy")), 1, 0);
        grid->addWidget(stop, 1, 1);
        QLabel *label = NamedLabel(box, countLabel, QStringLiteral("Liczba recept"));
        label->setBuddy(count);
        grid->addWidget(label, 2, 0);
        grid->addWidget(count, 2, 1, Qt::AlignLeft);
        return box;
    };
    QGroupBox *GroupBox2 = part("GroupBox2", QStringLiteral("Pula 1"), Ed1Start, "Ed1Start", Ed1End, "Ed1End",
                                Ed1Liczba, "Ed1Liczba", "Label3", "Label4", "Lb1Liczba");
    QGroupBox *GroupBox3 = part("GroupBox3", QStringLiteral("Pula 2"), Ed2Start, "Ed2Start", Ed2End, "Ed2End",
                                Ed2Liczba, "Ed2Liczba", "Label5", "Label6", "Lb2Liczba");

    auto *BOk = new QPushButton(QStringLiteral("&Ok"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setDefault(true);
    auto *BAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    BAnuluj->setAutoDefault(false);
    auto *btSumaKontrolna = new QPushButton(QStringLiteral("Suma kontrolna"), this);
    btSumaKontrolna->setObjectName(QStringLiteral("btSumaKontrolna"));
    btSumaKontrolna->setAutoDefault(false);

    auto *track = new QHBoxLayout;
    track->addWidget(LbMin);
    track->addWidget(TrackBarPodzial, 1);
    track->addWidget(LbMax);
    auto *parts = new QHBoxLayout;
    parts->addWidget(GroupBox2);
    parts->addWidget(GroupBox3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btSumaKontrolna);
    buttons->addStretch(1);
    buttons->addWidget(BOk);
    buttons->addWidget(BAnuluj);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(track);
    layout->addWidget(GroupBox1);
    layout->addLayout(parts);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(TrackBarPodzial, &QSlider::valueChanged, this, [this] { TrackBarPodzialChange(); });
    connect(Ed1Liczba, &QSpinBox::valueChanged, this, [this] { Ed1LiczbaExit(); });
    connect(Ed1Liczba, &QSpinBox::editingFinished, this, [this] { Ed1LiczbaExit(); });
    connect(Ed2Liczba, &QSpinBox::valueChanged, this, [this] { Ed2LiczbaExit(); });
    connect(Ed2Liczba, &QSpinBox::editingFinished, this, [this] { Ed2LiczbaExit(); });
    connect(BOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    connect(btSumaKontrolna, &QPushButton::clicked, this, [this] { btSumaKontrolnaClick(); });
    setTabOrder(TrackBarPodzial, Ed1Liczba);
    setTabOrder(Ed1Liczba, Ed2Liczba);
    setTabOrder(Ed2Liczba, BOk);
    setTabOrder(BOk, BAnuluj);
    setTabOrder(BAnuluj, btSumaKontrolna);
}

void TFormDzieleniePuli::SetPula(const QString &Start, const QString &Stop)
{
    const int count = SplitPoolCount(Start, Stop);
    m_start = Start;
    m_stop = Stop;
    m_count = count;
    EdOrygStart->setText(Start);
    Ed1Start->setText(Start);
    EdOrygEnd->setText(Stop);
    Ed2End->setText(Stop);
    LbOrygLiczba->setText(QString::number(count));
    {
        const QSignalBlocker trackBar(TrackBarPodzial);
        const QSignalBlocker first(Ed1Liczba);
        const QSignalBlocker second(Ed2Liczba);
        TrackBarPodzial->setRange(1, count - 1);
        Ed1Liczba->setRange(1, count - 1);
        Ed2Liczba->setRange(1, count - 1);
        LbMax->setText(QString::number(count - 1));
        TrackBarPodzial->setValue(count / 2);
    }
    TrackBarPodzialChange(); // also when the position stayed where it was
}

QString TFormDzieleniePuli::Part1Start() const
{
    return Ed1Start->text();
}

QString TFormDzieleniePuli::Part1Stop() const
{
    return Ed1End->text();
}

QString TFormDzieleniePuli::Part2Start() const
{
    return Ed2Start->text();
}

QString TFormDzieleniePuli::Part2Stop() const
{
    return Ed2End->text();
}

void TFormDzieleniePuli::TrackBarPodzialChange()
{
    if (m_count < 2)
        return;
    const int P = TrackBarPodzial->value();
    Ed1Liczba->setValue(P);
    Ed2Liczba->setValue(m_count - P);
    const TPoolSplit split = SplitPool(m_start, m_stop, P);
    Ed1End->setText(split.end1);
    Ed2Start->setText(split.start2);
}

void TFormDzieleniePuli::Ed1LiczbaExit()
{
    TrackBarPodzial->setValue(Ed1Liczba->value());
}

void TFormDzieleniePuli::Ed2LiczbaExit()
{
    TrackBarPodzial->setValue(TrackBarPodzial->maximum() - Ed2Liczba->value() + 1);
}

void TFormDzieleniePuli::btSumaKontrolnaClick()
{
    TFormControlSum calculator(this);
    Dialogs().ExecDialog(calculator);
}
