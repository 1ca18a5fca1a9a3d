#include "platform/print/PrintSystem.h"

#include <QFile>

#include <cups/cups.h>
#include <cups/ppd.h>

#include <memory>

namespace {

// The allowed options and how the properties window calls them.
struct TAllowedOption
{
    const char *Name;
    const char *Caption;
};
constexpr TAllowedOption kAllowedOptions[] = {
    {"media-source", "Podajnik papieru"},    {"media-type", "Rodzaj nośnika"}, {"print-quality", "Jakość wydruku"},
    {"printer-resolution", "Rozdzielczość"}, {"print-color-mode", "Kolor"},
};

// The largest page number the print system takes: "every page" as a range.
constexpr auto kEveryPage = "1-2147483647";

struct TDestFree
{
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
struct TDestInfoFree
{
    void operator()(cups_dinfo_t *info) const { cupsFreeDestInfo(info); }
};

// One value of an IPP attribute as the option's text.
QString ValueText(ipp_attribute_t *attr, int i)
{
    switch (ippGetValueTag(attr)) {
    case IPP_TAG_INTEGER:
    case IPP_TAG_ENUM:
        return QString::number(ippGetInteger(attr, i));
    case IPP_TAG_RESOLUTION: {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int x = ippGetResolution(attr, i, &y, &units);
        return QStringLiteral("%1x%2%3").arg(x).arg(y).arg(units == IPP_RES_PER_CM ? QStringLiteral("dpcm")
                                                                                   : QStringLiteral("dpi"));
    }
    default:
        return QString::fromUtf8(ippGetString(attr, i, nullptr));
    }
}

// What the window shows for a value: our own words where the print system's are codes.
QString ValueLabel(const QString &option, const QString &value, const char *localized)
{
    if (option == QLatin1String("print-quality")) {
        if (value == QLatin1String("3"))
            return QStringLiteral("robocza");
        if (value == QLatin1String("4"))
            return QStringLiteral("normalna");
        if (value == QLatin1String("5"))
            return QStringLiteral("wysoka");
    } else if (option == QLatin1String("print-color-mode")) {
        if (value == QLatin1String("color"))
            return QStringLiteral("kolorowy");
        if (value == QLatin1String("monochrome"))
            return QStringLiteral("czarno-biały");
        if (value == QLatin1String("auto"))
            return QStringLiteral("automatyczny");
    } else if (option == QLatin1String("printer-resolution")) {
        QString text = value;
        const qsizetype x = text.indexOf(u'x');
        const qsizetype unit = text.indexOf(u'd');
        if (x > 0 && unit > x && text.mid(0, x) == text.mid(x + 1, unit - x - 1))
            text = text.mid(0, x) + text.mid(unit);
        return text.replace(u'x', QStringLiteral(" × ")).replace(QStringLiteral("dp"), QStringLiteral(" dp"));
    }
    const QString text = localized ? QString::fromUtf8(localized) : QString();
    return text.isEmpty() ? value : text;
}

} // namespace

const QStringList &AllowedPrinterOptions()
{
    static const QStringList names = [] {
        QStringList list;
        for (const auto &option : kAllowedOptions)
            list << QString::fromLatin1(option.Name);
        return list;
    }();
    return names;
}

bool IsAllowedPrinterOption(const QString &name)
{
    return AllowedPrinterOptions().contains(name, Qt::CaseInsensitive);
}

std::vector<TPrinterChoice> QueryPrinterChoices(const QString &queue)
{
    std::vector<TPrinterChoice> choices;
    const QByteArray name = queue.toLocal8Bit();
    std::unique_ptr<cups_dest_t, TDestFree> dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr));
    if (!dest)
        return choices;
    std::unique_ptr<cups_dinfo_t, TDestInfoFree> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        return choices;
    for (const auto &allowed : kAllowedOptions) {
        ipp_attribute_t *supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(), allowed.Name);
        if (!supported || ippGetCount(supported) == 0)
            continue;
        TPrinterChoice choice;
        choice.Option = QString::fromLatin1(allowed.Name);
        choice.Caption = QString::fromUtf8(allowed.Caption);
        for (int i = 0; i < ippGetCount(supported); ++i) {
            const QString value = ValueText(supported, i);
            if (value.isEmpty() || choice.Values.contains(value))
                continue;
            const QByteArray raw = value.toUtf8();
            choice.Values << value;
            choice.Labels << ValueLabel(
                choice.Option, value,
                cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest.get(), info.get(), allowed.Name, raw.constData()));
        }
        if (ipp_attribute_t *def = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), allowed.Name);
            def && ippGetCount(def) > 0)
            choice.Default = ValueText(def, 0);
        // A printer with one way of doing it offers no choice.
        if (choice.Values.size() > 1)
            choices.push_back(std::move(choice));
    }
    return choices;
}

TJobOptions RunJobOptions(const QString &paperKey, bool landscape, const TJobOptions &chosen)
{
    TJobOptions options;
    options.emplace_back(QStringLiteral("media"), paperKey);
    options.emplace_back(QStringLiteral("orientation-requested"),
                         landscape ? QStringLiteral("4") : QStringLiteral("3"));
    for (const auto &[name, value] : chosen) {
        if (IsAllowedPrinterOption(name) && !value.isEmpty())
            options.emplace_back(name.toLower(), value);
    }
    // Every sheet once, at its size, one to a side, printed now.
    options.emplace_back(QStringLiteral("copies"), QStringLiteral("1"));
    options.emplace_back(QStringLiteral("page-ranges"), QString::fromLatin1(kEveryPage));
    options.emplace_back(QStringLiteral("page-set"), QStringLiteral("all"));
    options.emplace_back(QStringLiteral("number-up"), QStringLiteral("1"));
    options.emplace_back(QStringLiteral("sides"), QStringLiteral("one-sided"));
    options.emplace_back(QStringLiteral("print-scaling"), QStringLiteral("none"));
    options.emplace_back(QStringLiteral("job-hold-until"), QStringLiteral("no-hold"));
    return options;
}

// The printer description is read through its long-standing interface, which the print system
// still keeps for every queue that has one; it is the only one that tells a description's own
// defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void CheckQueuePrintsOnce(const QString &queue)
{
    const QByteArray name = queue.section(u'/', 0, 0).toLocal8Bit();
    const char *file = cupsGetPPD2(CUPS_HTTP_DEFAULT, name.constData());
    if (!file)
        return; // a queue without a description has no options of its own
    const QString fileName = QString::fromLocal8Bit(file);
    ppd_file_t *ppd = ppdOpenFile(file);
    QString copies;
    if (ppd) {
        ppdMarkDefaults(ppd);
        for (ppd_option_t *option = ppdFirstOption(ppd); option; option = ppdNextOption(ppd)) {
            if (QString::fromLatin1(option->keyword).compare(QLatin1String("copies"), Qt::CaseInsensitive) != 0)
                continue;
            if (const ppd_choice_t *choice = ppdFindMarkedChoice(ppd, option->keyword);
                choice && QString::fromLatin1(choice->choice).toInt() > 1)
                copies = QString::fromLatin1(choice->choice);
        }
        ppdClose(ppd);
    }
    QFile::remove(fileName);
    if (!copies.isEmpty())
        throw EPrinterError(QStringLiteral("opis drukarki \"%1\" w systemie każe drukować każdą stronę %2 razy; "
                                           "zmień to ustawienie drukarki w systemie, zanim wydrukujesz recepty")
                                .arg(queue, copies));
}
#pragma GCC diagnostic pop

int SubmitPrintJob(const QString &queue, const QString &fileName, const QString &title, const TJobOptions &options)
{
    int count = 0;
    cups_option_t *list = nullptr;
    for (const auto &[name, value] : options)
        count = cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(), count, &list);
    // A queue's instance ("queue/instance") prints on the queue itself.
    const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.section(u'/', 0, 0).toLocal8Bit().constData(),
                                   fileName.toLocal8Bit().constData(), title.toUtf8().constData(), count, list);
    cupsFreeOptions(count, list);
    if (job <= 0)
        throw EPrinterError(QStringLiteral("drukarka \"%1\" nie przyjęła wydruku: %2")
                                .arg(queue, QString::fromUtf8(cupsLastErrorString())));
    return job;
}
