/*
 * Builds the dialog that shows the printer and the paper as plain labels and one drop-down list
 * for each setting the printer offers, then reads the operator's picks back. Each list starts with
 * an item whose data is empty, meaning that nothing is sent, followed by the offered values under
 * their labels. The constructor selects the value set before, else the default, else that first
 * item. m_lists pairs each option's job name with its list in the order of choices, and Chosen
 * walks those pairs, giving an empty value for the first item.
 */
#include "platform/print/PrinterPropertiesDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// What the item that sends nothing says: the printer's own setting stands.
const QString kAsThePrinterIsSet = QStringLiteral("jak ustawiono w drukarce");

// The value set before for the option, when one was (an empty one: as the printer is set).
std::optional<QString> ValueChosen(const TJobOptions &chosen, const QString &option)
{
    // Names compare case-insensitively and the first match wins; a match with an empty value still
    // counts as set and selects the first item, whose data is empty too.
    for (const auto &[name, value] : chosen) {
        if (name.compare(option, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

} // namespace

TPrinterPropertiesDialog::TPrinterPropertiesDialog(const QString &printerName, const QString &paper,
                                                   const std::vector<TPrinterChoice> &choices,
                                                   const TJobOptions &chosen, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrinterProperties"));
    setWindowTitle(QStringLiteral("Właściwości drukarki"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    auto *name = new QLabel(printerName, this);
    name->setObjectName(QStringLiteral("PrinterName"));
    form->addRow(QStringLiteral("Drukarka:"), name);
    auto *paperLabel = new QLabel(paper, this);
    paperLabel->setObjectName(QStringLiteral("PaperAndOrientation"));
    paperLabel->setToolTip(QStringLiteral("rozmiar papieru i orientację wybiera się na stronie Drukowanie"));
    form->addRow(QStringLiteral("Papier:"), paperLabel);
    for (const TPrinterChoice &choice : choices) {
        auto *list = new QComboBox(this);
        list->setObjectName(choice.Option);
        list->addItem(kAsThePrinterIsSet, QString());
        for (qsizetype i = 0; i < choice.Values.size(); ++i)
            list->addItem(choice.Labels.value(i, choice.Values[i]), choice.Values[i]);
        // The value set before, else the user's or the queue's default, else the printer's own.
        int current = -1;
        // A value set before that the printer no longer offers gives -1 from findData, so the
        // default is tried next.
        if (const std::optional<QString> before = ValueChosen(chosen, choice.Name))
            current = list->findData(*before);
        if (current < 0)
            current = list->findData(choice.Default);
        // When neither is listed, max turns -1 into 0, the item that sends nothing.
        list->setCurrentIndex(std::max(0, current));
        auto *label = new QLabel(choice.Caption + u':', this);
        // The buddy lets the label's shortcut move focus to its list.
        label->setBuddy(list);
        form->addRow(label, list);
        // The list is kept under the job name choice.Name, which is the key Chosen reports it by.
        m_lists.emplace_back(choice.Name, list);
    }
    auto *note = new QLabel(this);
    note->setObjectName(QStringLiteral("Note"));
    note->setWordWrap(true);
    // The note differs only by whether any setting is offered.
    note->setText(choices.empty() ? QStringLiteral("Ta drukarka nie ma ustawień do wyboru.")
                                  : QStringLiteral("Każdy arkusz zostanie wydrukowany raz, w swoim rozmiarze, "
                                                   "jeden na stronie kartki."));
    layout->addWidget(note);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumWidth(360);
}

TJobOptions TPrinterPropertiesDialog::Chosen() const
{
    TJobOptions chosen;
    // Every shown list gives one pair, even when it still sends nothing, so an earlier value is
    // cleared by an empty one.
    for (const auto &[option, list] : m_lists)
        chosen.emplace_back(option, list->currentData().toString());
    return chosen;
}
