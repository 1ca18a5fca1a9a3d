#include "platform/print/PrintSystem.h"

#include <QTemporaryFile>
#include <QUrl>

#include <cups/cups.h>
#include <cups/ppd.h>

#include <algorithm>
#include <memory>

namespace {

// The allowed settings: the print system's name, the printer description's option that realises
// it, and how the properties window calls it. A media source or type by the print system's names
// is a member of media-col.
struct TAllowedOption
{
    const char *Name;
    const char *Description;
    const char *Caption;
    bool InMediaCol;
};
constexpr TAllowedOption kAllowedOptions[] = {
    {"media-source", "InputSlot", "Podajnik papieru", true},
    {"media-type", "MediaType", "Rodzaj nośnika", true},
    {"print-quality", "cupsPrintQuality", "Jakość wydruku", false},
    {"printer-resolution", "Resolution", "Rozdzielczość", false},
    {"print-color-mode", "ColorModel", "Kolor", false},
};

// The allowed setting that name sets, and whether name is the description's option for it.
struct TSettingName
{
    const TAllowedOption *Setting = nullptr;
    bool OfDescription = false;
};
TSettingName SettingNamed(const QString &name)
{
    for (const auto &allowed : kAllowedOptions) {
        if (name.compare(QLatin1String(allowed.Name), Qt::CaseInsensitive) == 0)
            return {&allowed, false};
        if (name.compare(QLatin1String(allowed.Description), Qt::CaseInsensitive) == 0)
            return {&allowed, true};
    }
    return {};
}

// A value the job can carry as it is: one word, nothing that would start another option, value
// or member of media-col.
bool IsOneWord(const QString &value)
{
    static const QString kSeparators = QStringLiteral("{}=,'\"\\");
    return !value.isEmpty() &&
           std::none_of(value.begin(), value.end(), [](QChar c) { return c.isSpace() || kSeparators.contains(c); });
}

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

// Our own words for the print system's names of trays and media types, for a queue that has no
// words of its own for them.
struct TValueWords
{
    const char *Value;
    const char *Words;
};
constexpr TValueWords kSourceWords[] = {
    {"auto", "wybór automatyczny"},      {"main", "podajnik główny"},
    {"manual", "podawanie ręczne"},      {"by-pass-tray", "podajnik uniwersalny"},
    {"envelope", "podajnik kopert"},     {"large-capacity", "podajnik o dużej pojemności"},
    {"alternate", "podajnik dodatkowy"}, {"top", "podajnik górny"},
    {"middle", "podajnik środkowy"},     {"bottom", "podajnik dolny"},
    {"rear", "podajnik tylny"},          {"side", "podajnik boczny"},
};
constexpr TValueWords kTypeWords[] = {
    {"auto", "wybór automatyczny"},
    {"stationery", "papier zwykły"},
    {"stationery-lightweight", "papier cienki"},
    {"stationery-heavyweight", "papier gruby"},
    {"stationery-letterhead", "papier firmowy"},
    {"stationery-recycled", "papier z recyklingu"},
    {"cardstock", "karton"},
    {"labels", "etykiety"},
    {"envelope", "koperty"},
    {"transparency", "folia"},
    {"photographic", "papier fotograficzny"},
    {"photographic-glossy", "papier fotograficzny błyszczący"},
    {"photographic-matte", "papier fotograficzny matowy"},
};

template <std::size_t N> QString WordsFor(const TValueWords (&words)[N], const QString &value)
{
    for (const auto &entry : words) {
        if (value == QLatin1String(entry.Value))
            return QString::fromUtf8(entry.Words);
    }
    return QString();
}

// What the window shows for a value of a queue without a description: for a tray or a media
// type the queue's own words where it has them, else ours; our words for the codes of the others.
// Never the print system's keyword itself.
QString ValueLabel(const QString &option, const QString &value, const char *localized)
{
    const QString own = localized ? QString::fromUtf8(localized) : QString();
    const bool trayOrType = option == QLatin1String("media-source") || option == QLatin1String("media-type");
    if (trayOrType && !own.isEmpty() && own != value)
        return own;
    if (option == QLatin1String("media-source")) {
        if (value.startsWith(QLatin1String("tray-")))
            return QStringLiteral("podajnik ") + value.mid(5);
        const QString words = WordsFor(kSourceWords, value);
        return words.isEmpty() ? QString(value).replace(u'-', u' ') : words;
    }
    if (option == QLatin1String("media-type")) {
        const QString words = WordsFor(kTypeWords, value);
        return words.isEmpty() ? QString(value).replace(u'-', u' ') : words;
    }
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
    return own.isEmpty() ? value : own;
}

// The printer description is read through its long-standing interface, which the print system
// still keeps for every queue that has one: only it tells the description's own options, their
// texts and its defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
struct TDescriptionClose
{
    void operator()(ppd_file_t *ppd) const { ppdClose(ppd); }
};
using TDescription = std::unique_ptr<ppd_file_t, TDescriptionClose>;

// The queue's printer description in the user's language where it has one, with its defaults
// marked; none when the print system reports that the queue has none. Raises EPrinterError when
// the queue has one that cannot be fetched or read.
TDescription OpenDescription(const QString &queue)
{
    // Fetched from the scheduler itself, which serves it to any user, whatever the rights on its
    // own copy.
    QTemporaryFile file;
    if (!file.open())
        throw EPrinterError(
            QStringLiteral("nie można odczytać opisu drukarki \"%1\": %2").arg(queue, file.errorString()));
    const QByteArray resource = "/printers/" + QUrl::toPercentEncoding(queue) + ".ppd";
    const http_status_t status = cupsGetFd(CUPS_HTTP_DEFAULT, resource.constData(), file.handle());
    if (status == HTTP_STATUS_NOT_FOUND)
        return {};
    if (status != HTTP_STATUS_OK)
        throw EPrinterError(QStringLiteral("system druku nie wydał opisu drukarki \"%1\": %2")
                                .arg(queue, QString::fromUtf8(cupsLastErrorString())));
    TDescription description(ppdOpenFile(QFile::encodeName(file.fileName()).constData()));
    if (!description)
        throw EPrinterError(QStringLiteral("opisu drukarki \"%1\" w systemie nie można odczytać (%2); "
                                           "zanim wydrukujesz recepty, sprawdź tę drukarkę w systemie")
                                .arg(queue, QString::fromUtf8(ppdErrorString(ppdLastError(nullptr)))));
    ppdLocalize(description.get());
    ppdMarkDefaults(description.get());
    return description;
}

// The description's option for the setting, its choices and their texts; the description's own
// default when the print system reports a default for the setting. False when the description
// has no such option.
bool DescriptionChoice(ppd_file_t *description, const TAllowedOption &allowed, bool queueHasDefault,
                       TPrinterChoice &choice)
{
    const ppd_option_t *option = ppdFindOption(description, allowed.Description);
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
#pragma GCC diagnostic pop

// The print system's values of the setting for a queue without a description, in the queue's
// words where it has them, and the queue's default.
void PrintSystemChoice(cups_dest_t *dest, cups_dinfo_t *info, const TAllowedOption &allowed, TPrinterChoice &choice)
{
    choice.Name = choice.Option;
    ipp_attribute_t *supported = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, allowed.Name);
    for (int i = 0; supported && i < ippGetCount(supported); ++i) {
        const QString value = ValueText(supported, i);
        if (!IsOneWord(value) || choice.Values.contains(value))
            continue;
        const QByteArray raw = value.toUtf8();
        choice.Values << value;
        choice.Labels << ValueLabel(
            choice.Option, value, cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, dest, info, allowed.Name, raw.constData()));
    }
    if (ipp_attribute_t *def = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, allowed.Name);
        def && ippGetCount(def) > 0 && choice.Values.contains(ValueText(def, 0)))
        choice.Default = ValueText(def, 0);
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
    return SettingNamed(name).Setting != nullptr;
}

std::vector<TPrinterChoice> QueryPrinterChoices(const QString &queue)
{
    std::vector<TPrinterChoice> choices;
    const QByteArray name = queue.section(u'/', 0, 0).toLocal8Bit();
    const QByteArray instance = queue.section(u'/', 1).toLocal8Bit();
    std::unique_ptr<cups_dest_t, TDestFree> dest(
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData()));
    if (!dest)
        return choices;
    std::unique_ptr<cups_dinfo_t, TDestInfoFree> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (!info)
        return choices;
    const TDescription description = OpenDescription(queue.section(u'/', 0, 0));
    for (const auto &allowed : kAllowedOptions) {
        TPrinterChoice choice;
        choice.Option = QString::fromLatin1(allowed.Name);
        choice.Caption = QString::fromUtf8(allowed.Caption);
        if (description) {
            ipp_attribute_t *def = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest.get(), info.get(), allowed.Name);
            if (!DescriptionChoice(description.get(), allowed, def && ippGetCount(def) > 0, choice))
                continue;
        } else {
            PrintSystemChoice(dest.get(), info.get(), allowed, choice);
        }
        // The user's own default for the queue (lpoptions) comes before the queue's.
        const QByteArray option = choice.Name.toLatin1();
        if (const char *own = cupsGetOption(option.constData(), dest->num_options, dest->options)) {
            for (const QString &value : std::as_const(choice.Values)) {
                if (value.compare(QString::fromUtf8(own), Qt::CaseInsensitive) == 0)
                    choice.Default = value;
            }
        }
        // A printer with one way of doing it offers no choice.
        if (choice.Values.size() > 1)
            choices.push_back(std::move(choice));
    }
    return choices;
}

bool TurnsLandscapeClockwise(const QString &queue)
{
    try {
        const TDescription description = OpenDescription(queue.section(u'/', 0, 0));
        return description && description->landscape < 0;
    } catch (const EPrinterError &) {
        return false; // such a queue does not print a run anyway
    }
}

TJobOptions RunJobOptions(const QString &paperKey, bool landscape, const TJobOptions &chosen)
{
    TJobOptions options;
    options.emplace_back(QStringLiteral("media"), paperKey);
    options.emplace_back(QStringLiteral("orientation-requested"),
                         landscape ? QStringLiteral("4") : QStringLiteral("3"));
    // The chosen settings: a description's options by their own names; the print system's media
    // source and type inside media-col, where a description's queue reads them too; the others by
    // the print system's names.
    QStringList mediaCol;
    for (const auto &[name, value] : chosen) {
        const TSettingName named = SettingNamed(name);
        if (!named.Setting || !IsOneWord(value))
            continue;
        if (named.OfDescription)
            options.emplace_back(QString::fromLatin1(named.Setting->Description), value);
        else if (named.Setting->InMediaCol)
            mediaCol << QString::fromLatin1(named.Setting->Name) + u'=' + value;
        else
            options.emplace_back(QString::fromLatin1(named.Setting->Name), value);
    }
    if (!mediaCol.isEmpty())
        options.emplace_back(QStringLiteral("media-col"), u'{' + mediaCol.join(u' ') + u'}');
    // Every sheet once, at its size, one to a side, printed now. The print system's filters also
    // read older names of their own (a queue may hold a default for any of them, and the filter
    // prefers "landscape" to "orientation-requested"), so those are stated too.
    options.emplace_back(QStringLiteral("landscape"), landscape ? QStringLiteral("true") : QStringLiteral("false"));
    options.emplace_back(QStringLiteral("copies"), QStringLiteral("1"));
    options.emplace_back(QStringLiteral("page-ranges"), QString::fromLatin1(kEveryPage));
    options.emplace_back(QStringLiteral("page-set"), QStringLiteral("all"));
    options.emplace_back(QStringLiteral("number-up"), QStringLiteral("1"));
    options.emplace_back(QStringLiteral("number-up-layout"), QStringLiteral("lrtb"));
    options.emplace_back(QStringLiteral("page-border"), QStringLiteral("none"));
    options.emplace_back(QStringLiteral("sides"), QStringLiteral("one-sided"));
    options.emplace_back(QStringLiteral("booklet"), QStringLiteral("off"));
    options.emplace_back(QStringLiteral("mirror"), QStringLiteral("false"));
    options.emplace_back(QStringLiteral("print-scaling"), QStringLiteral("none"));
    options.emplace_back(QStringLiteral("fit-to-page"), QStringLiteral("false"));
    options.emplace_back(QStringLiteral("fitplot"), QStringLiteral("false"));
    options.emplace_back(QStringLiteral("scaling"), QStringLiteral("100"));
    options.emplace_back(QStringLiteral("natural-scaling"), QStringLiteral("100"));
    options.emplace_back(QStringLiteral("job-hold-until"), QStringLiteral("no-hold"));
    return options;
}

namespace {

struct TIppFree
{
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};
using TIppPtr = std::unique_ptr<ipp_t, TIppFree>;

// The queue's address as the print system names it in a request.
QByteArray QueueUri(const QString &queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof(uri), "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.section(u'/', 0, 0).toUtf8().constData());
    return QByteArray(uri);
}

QString LastError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

// A request about the queue; null when the print system gave no answer or refused.
TIppPtr QueueRequest(ipp_op_t operation, const QString &queue, std::initializer_list<const char *> attributes)
{
    ipp_t *request = ippNewRequest(operation);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, QueueUri(queue).constData());
    std::vector<const char *> names(attributes);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(names.size()), nullptr,
                  names.data());
    TIppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING)
        return nullptr;
    return response;
}

// The queue's own defaults ("name-default" attributes), by name without the suffix. Raises
// EPrinterError when the print system cannot tell them.
TJobOptions QueueDefaults(const QString &queue)
{
    TIppPtr response = QueueRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, queue, {"printer-defaults"});
    if (!response)
        throw EPrinterError(
            QStringLiteral("system druku nie podaje ustawień drukarki \"%1\": %2").arg(queue, LastError()));
    TJobOptions defaults;
    const QLatin1String suffix("-default");
    for (ipp_attribute_t *attr = ippFirstAttribute(response.get()); attr; attr = ippNextAttribute(response.get())) {
        const QString name = QString::fromUtf8(ippGetName(attr));
        if (!name.endsWith(suffix) || ippGetCount(attr) < 1)
            continue;
        const ipp_tag_t tag = ippGetValueTag(attr);
        if (tag == IPP_TAG_BEGIN_COLLECTION || tag == IPP_TAG_NOVALUE || tag == IPP_TAG_NOTSETTABLE)
            continue;
        QString value = tag == IPP_TAG_BOOLEAN
                            ? (ippGetBoolean(attr, 0) ? QStringLiteral("true") : QStringLiteral("false"))
                            : ValueText(attr, 0);
        defaults.emplace_back(name.chopped(suffix.size()), value);
    }
    return defaults;
}

// Options of a printer description that count copies.
bool CountsCopies(const char *keyword)
{
    const QString name = QString::fromLatin1(keyword);
    return name.compare(QLatin1String("copies"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("JCLQty"), Qt::CaseInsensitive) == 0;
}

} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void CheckQueuePrintsOnce(const QString &queue)
{
    // Both are asked first: a print system that cannot answer either refuses the run.
    const TJobOptions defaults = QueueDefaults(queue);
    const TDescription ppd = OpenDescription(queue.section(u'/', 0, 0));
    if (!ppd)
        return; // a queue without a description has no options of its own
    // The queue's defaults apply to every job on top of the description's, but for the names a
    // run sends itself.
    const TJobOptions sent = RunJobOptions(QString(), false, {});
    for (const auto &[name, value] : defaults) {
        const bool ownOfRun = std::any_of(sent.begin(), sent.end(), [&name = name](const auto &option) {
            return option.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (ownOfRun || name.compare(QLatin1String("media"), Qt::CaseInsensitive) == 0)
            continue;
        ppdMarkOption(ppd.get(), name.toUtf8().constData(), value.toUtf8().constData());
    }
    for (ppd_option_t *option = ppdFirstOption(ppd.get()); option; option = ppdNextOption(ppd.get())) {
        if (!CountsCopies(option->keyword))
            continue;
        const ppd_choice_t *choice = ppdFindMarkedChoice(ppd.get(), option->keyword);
        if (choice && QString::fromLatin1(choice->choice).toInt() > 1)
            throw EPrinterError(
                QStringLiteral("ustawienie \"%1\" drukarki \"%2\" w systemie każe drukować każdą "
                               "stronę %3 razy; zmień to ustawienie drukarki w systemie, zanim "
                               "wydrukujesz recepty")
                    .arg(QString::fromLatin1(option->keyword), queue, QString::fromLatin1(choice->choice)));
    }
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

TJobStatus PrintJobStatus(const QString &queue, int job)
{
    TJobStatus status;
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, QueueUri(queue).constData());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    const char *const jobAttributes[] = {"job-state", "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, jobAttributes);
    TIppPtr response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (response && ippGetStatusCode(response.get()) == IPP_STATUS_ERROR_NOT_FOUND) {
        // A scheduler that keeps no job history forgets a job as soon as it ends.
        status.State = TJobState::Ended;
        return status;
    }
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
        status.Reason = LastError();
        return status;
    }
    switch (ippGetInteger(ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM), 0)) {
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_HELD:
        status.State = TJobState::Waiting;
        break;
    case IPP_JSTATE_PROCESSING:
        status.State = TJobState::Printing;
        break;
    case IPP_JSTATE_STOPPED:
        status.State = TJobState::Stopped;
        break;
    case IPP_JSTATE_CANCELED:
        status.State = TJobState::Cancelled;
        break;
    case IPP_JSTATE_ABORTED:
        status.State = TJobState::Aborted;
        break;
    case IPP_JSTATE_COMPLETED:
        status.State = TJobState::Completed;
        break;
    default:
        break;
    }
    if (ipp_attribute_t *message = ippFindAttribute(response.get(), "job-printer-state-message", IPP_TAG_TEXT))
        status.Reason = QString::fromUtf8(ippGetString(message, 0, nullptr));
    // The queue's state matters only to a job that has not ended.
    if (status.State == TJobState::Completed || status.State == TJobState::Cancelled ||
        status.State == TJobState::Aborted)
        return status;
    if (TIppPtr printer =
            QueueRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, queue, {"printer-state", "printer-state-message"})) {
        status.QueuePaused =
            ippGetInteger(ippFindAttribute(printer.get(), "printer-state", IPP_TAG_ENUM), 0) == IPP_PSTATE_STOPPED;
        if (ipp_attribute_t *message = ippFindAttribute(printer.get(), "printer-state-message", IPP_TAG_TEXT);
            message && status.Reason.isEmpty())
            status.Reason = QString::fromUtf8(ippGetString(message, 0, nullptr));
    }
    return status;
}

void CancelPrintJob(const QString &queue, int job)
{
    const ipp_status_t status =
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.section(u'/', 0, 0).toUtf8().constData(), job, 0);
    // "Not possible": the job has ended; "not found": it ended and was forgotten.
    if (status <= IPP_STATUS_OK_CONFLICTING || status == IPP_STATUS_ERROR_NOT_POSSIBLE ||
        status == IPP_STATUS_ERROR_NOT_FOUND)
        return;
    throw EPrinterError(
        QStringLiteral("nie można anulować zadania %1 drukarki \"%2\": %3").arg(job).arg(queue, LastError()));
}
