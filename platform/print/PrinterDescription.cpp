#include "platform/print/PrinterDescription.h"

#include <QFile>
#include <QTemporaryFile>

#include <cups/cups.h>
#include <cups/ppd.h>

#include <algorithm>

// The print system marks the whole interface of printer descriptions as outdated, yet it is the
// only one that tells a description's own options and defaults; this unit alone uses it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

struct TPrinterDescription::TFile
{
    ~TFile() { ppdClose(Ppd); }
    ppd_file_t *Ppd = nullptr;
};

TPrinterDescription::TPrinterDescription(std::unique_ptr<TFile> file) : m_file(std::move(file))
{
}

TPrinterDescription::~TPrinterDescription() = default;

std::unique_ptr<TPrinterDescription> TPrinterDescription::Fetch(http_t *http, const QString &printer,
                                                                const QByteArray &resource)
{
    // Fetched from the scheduler over HTTP, as cupsGetPPD2 and cupsGetPPD3 do themselves when they
    // cannot read the scheduler's own copy (when they can, they link to it). They are not used
    // because libcups marks them deprecated ("Use cupsCopyDestInfo and friends instead", cups/ppd.h),
    // and because for any scheduler on this machine they look for the copy in this machine's own
    // configuration folder, whichever scheduler CUPS_SERVER names.
    QTemporaryFile copy;
    if (!copy.open())
        throw EPrinterError(
            QStringLiteral("nie można odczytać opisu drukarki \"%1\": %2").arg(printer, copy.errorString()));
    const http_status_t status = cupsGetFd(http, resource.constData(), copy.handle());
    if (status == HTTP_STATUS_NOT_FOUND)
        return nullptr;
    if (status != HTTP_STATUS_OK)
        throw EPrinterError(QStringLiteral("system druku nie wydał opisu drukarki \"%1\": %2")
                                .arg(printer, QString::fromUtf8(cupsLastErrorString())));
    auto file = std::make_unique<TFile>();
    file->Ppd = ppdOpenFile(QFile::encodeName(copy.fileName()).constData());
    if (!file->Ppd)
        throw EPrinterError(QStringLiteral("opisu drukarki \"%1\" w systemie nie można odczytać (%2); "
                                           "zanim wydrukujesz recepty, sprawdź tę drukarkę w systemie")
                                .arg(printer, QString::fromUtf8(ppdErrorString(ppdLastError(nullptr)))));
    ppdLocalize(file->Ppd);
    ppdMarkDefaults(file->Ppd);
    return std::unique_ptr<TPrinterDescription>(new TPrinterDescription(std::move(file)));
}

bool TPrinterDescription::Choice(const TAllowedSetting &setting, bool queueHasDefault, TPrinterChoice &choice) const
{
    const ppd_option_t *option = ppdFindOption(m_file->Ppd, setting.Description);
    if (!option)
        return false;
    choice.Name = QString::fromLatin1(option->keyword);
    for (int i = 0; i < option->num_choices; ++i) {
        const ppd_choice_t &offered = option->choices[i];
        const QString value = QString::fromLatin1(offered.choice);
        // A custom value is typed, not chosen.
        if (!IsOneWord(value) || value == QLatin1String("Custom") || choice.Values.contains(value))
            continue;
        choice.Values << value;
        choice.Labels << (offered.text[0] ? QString::fromUtf8(offered.text) : value);
    }
    if (queueHasDefault && choice.Values.contains(QString::fromLatin1(option->defchoice)))
        choice.Default = QString::fromLatin1(option->defchoice);
    return true;
}

void TPrinterDescription::CheckPrintsOnce(const QString &printer, const TJobOptions &queueDefaults)
{
    ppd_file_t *ppd = m_file->Ppd;
    ppdMarkDefaults(ppd); // what an earlier check marked is gone
    const TJobOptions sent = RunJobOptions(QString(), false, {});
    for (const auto &[name, value] : queueDefaults) {
        const bool ownOfRun = std::any_of(sent.begin(), sent.end(), [&name = name](const auto &option) {
            return option.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (ownOfRun || name.compare(QLatin1String("media"), Qt::CaseInsensitive) == 0)
            continue;
        ppdMarkOption(ppd, name.toUtf8().constData(), value.toUtf8().constData());
    }
    for (ppd_option_t *option = ppdFirstOption(ppd); option; option = ppdNextOption(ppd)) {
        const QString keyword = QString::fromLatin1(option->keyword);
        if (!CountsCopies(keyword))
            continue;
        const ppd_choice_t *choice = ppdFindMarkedChoice(ppd, option->keyword);
        if (choice && QString::fromLatin1(choice->choice).toInt() > 1)
            throw EPrinterError(QStringLiteral("ustawienie \"%1\" drukarki \"%2\" w systemie każe drukować każdą "
                                               "stronę %3 razy; zmień to ustawienie drukarki w systemie, zanim "
                                               "wydrukujesz recepty")
                                    .arg(keyword, printer, QString::fromLatin1(choice->choice)));
    }
}

bool TPrinterDescription::TurnsLandscapeClockwise() const
{
    return m_file->Ppd->landscape < 0;
}

#pragma GCC diagnostic pop
