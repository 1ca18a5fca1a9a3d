/*
 * Speaks IPP to the CUPS scheduler: a process-wide request timeout, connections that honour it,
 * building and sending requests, and reading typed values out of answers. Printer addresses are
 * split and reassembled to find a description path or the scheduler's root address.
 * TCupsDestination ties these together: it opens its own timed connection, checks with a cheap
 * CUPS-Get-Default that the scheduler answers, then resolves the named destination and its
 * details, keeping all three until it is destroyed. Requests made by PrinterRequest are meant for
 * Answer, which sends and frees them.
 */
#include "platform/print/CupsDestination.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Milliseconds, 3 s at start; atomic so that a setting made on one thread is read safely on
// another.
std::atomic<int> requestTimeoutMs{3000};

} // namespace

int PrintRequestTimeout()
{
    return requestTimeoutMs;
}

void SetPrintRequestTimeout(int msec)
{
    requestTimeoutMs = msec;
}

THttpPtr ConnectToPrintSystem(int timeoutMs)
{
    // The library's own connection waits as long as the print system takes; a connection of our
    // own can give up sooner.
    constexpr int kConnectMs = 30000;
    // Blocking connection; timeoutMs of 0 or less still limits the connect itself to 30 s.
    THttpPtr http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                               timeoutMs > 0 ? timeoutMs : kConnectMs, nullptr));
    // errno is read at once, before another call can change it.
    if (!http)
        throw EPrinterError(
            QStringLiteral("system druku nie odpowiada (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    // httpSetTimeout takes seconds: 3000 ms becomes 3.0.
    if (timeoutMs > 0)
        httpSetTimeout(http.get(), timeoutMs / 1000.0, nullptr, nullptr);
    return http;
}

QString LastPrintSystemError()
{
    return RefusalWords(QString::fromLatin1(ippErrorString(cupsLastError())), QString::fromUtf8(cupsLastErrorString()));
}

ipp_t *PrinterRequest(ipp_op_t operation, const QString &printerUri)
{
    ipp_t *request = ippNewRequest(operation);
    // The temporary from toUtf8 lives to the end of this statement, long enough for the call.
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

void RequestAttributes(ipp_t *request, std::initializer_list<const char *> names)
{
    // ippAddStrings wants a count and a contiguous array of pointers.
    std::vector<const char *> list(names);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(list.size()), nullptr,
                  list.data());
}

TIppPtr Answer(http_t *http, ipp_t *request, const char *resource)
{
    TIppPtr answer(cupsDoRequest(http, request, resource));
    // Statuses up to OK_CONFLICTING are successes, so OK_IGNORED_OR_SUBSTITUTED is kept while any
    // client or server error gives null.
    if (!answer || ippGetStatusCode(answer.get()) > IPP_STATUS_OK_CONFLICTING)
        return nullptr;
    return answer;
}

int IntegerOf(ipp_t *answer, const char *name, int otherwise)
{
    // IPP_TAG_ZERO matches the attribute whatever its value type.
    ipp_attribute_t *attr = ippFindAttribute(answer, name, IPP_TAG_ZERO);
    const ipp_tag_t tag = attr ? ippGetValueTag(attr) : IPP_TAG_ZERO;
    // A missing attribute, another value type or no values all give otherwise.
    if ((tag != IPP_TAG_INTEGER && tag != IPP_TAG_ENUM) || ippGetCount(attr) < 1)
        return otherwise;
    return ippGetInteger(attr, 0);
}

QString TextOf(ipp_t *answer, const char *name)
{
    ipp_attribute_t *attr = ippFindAttribute(answer, name, IPP_TAG_ZERO);
    // Only the first value is taken; a missing or empty attribute gives an empty string.
    return attr && ippGetCount(attr) > 0 ? QString::fromUtf8(ippGetString(attr, 0, nullptr)) : QString();
}

QStringList KeywordsOf(ipp_t *answer, const char *name)
{
    QStringList keywords;
    ipp_attribute_t *attr = ippFindAttribute(answer, name, IPP_TAG_ZERO);
    // The attr test in the condition makes a missing attribute an empty list; null values are
    // skipped.
    for (int i = 0; attr && i < ippGetCount(attr); ++i) {
        if (const char *keyword = ippGetString(attr, i, nullptr))
            keywords << QString::fromUtf8(keyword);
    }
    return keywords;
}

QString ValueText(ipp_attribute_t *attr, int i)
{
    switch (ippGetValueTag(attr)) {
    case IPP_TAG_INTEGER:
    case IPP_TAG_ENUM:
        return QString::number(ippGetInteger(attr, i));
    case IPP_TAG_BOOLEAN:
        return ippGetBoolean(attr, i) ? QStringLiteral("true") : QStringLiteral("false");
    case IPP_TAG_RESOLUTION: {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int x = ippGetResolution(attr, i, &y, &units);
        // For example "600x600dpi", or "236x236dpcm" for per-centimetre units.
        return QStringLiteral("%1x%2%3").arg(x).arg(y).arg(units == IPP_RES_PER_CM ? QStringLiteral("dpcm")
                                                                                   : QStringLiteral("dpi"));
    }
    default:
        // Keywords, names, URIs and other textual types are read as strings.
        return QString::fromUtf8(ippGetString(attr, i, nullptr));
    }
}

namespace {

// An address in its parts.
struct TUri
{
    // Fixed buffers the parser writes into, each passed with its size.
    char Scheme[32] = {};
    char User[256] = {};
    char Host[256] = {};
    int Port = 0;
    char Resource[1024] = {};
    bool Valid = false;
};
TUri PartsOf(const QString &uri)
{
    TUri parts;
    // Statuses below OK are parse errors; OK and the warnings above it count as valid.
    parts.Valid = httpSeparateURI(HTTP_URI_CODING_ALL, uri.toUtf8().constData(), parts.Scheme, sizeof(parts.Scheme),
                                  parts.User, sizeof(parts.User), parts.Host, sizeof(parts.Host), &parts.Port,
                                  parts.Resource, sizeof(parts.Resource)) >= HTTP_URI_STATUS_OK;
    return parts;
}

} // namespace

QByteArray DescriptionPath(const QString &uri)
{
    return QByteArray(PartsOf(uri).Resource) + ".ppd";
}

QString SchedulerUri(const QString &uri)
{
    const TUri parts = PartsOf(uri);
    char scheduler[HTTP_MAX_URI];
    if (!parts.Valid ||
        httpAssembleURI(HTTP_URI_CODING_ALL, scheduler, sizeof(scheduler), parts.Scheme,
                        parts.User[0] ? parts.User : nullptr, parts.Host, parts.Port, "/") < HTTP_URI_STATUS_OK)
        return uri;
    return QString::fromUtf8(scheduler);
}

TCupsDestination::TCupsDestination(const QString &printer) : m_printer(printer)
{
    // The list names an instance of a queue "queue/instance"; it prints on the queue itself.
    const qsizetype slash = printer.indexOf(u'/');
    // "office/duplex" gives name "office" and instance "duplex"; with no slash, left(-1) is the
    // whole string and the instance is empty, passed as null.
    const QByteArray name = printer.left(slash).toUtf8();
    const QByteArray instance = slash < 0 ? QByteArray() : printer.mid(slash + 1).toUtf8();
    const QString unanswered = QStringLiteral("system druku nie podaje drukarki \"%1\": %2");
    try {
        // The connection failure is re-raised with the printer's name in it.
        m_http = ConnectToPrintSystem(PrintRequestTimeout());
    } catch (const EPrinterError &e) {
        throw EPrinterError(unanswered.arg(printer, e.Message()));
    }
    // The library's lookup of a name asks more over a connection of its own, which waits a minute
    // a request on a scheduler that does not answer: one that does not answer a short question
    // first is not asked at all.
    if (!TIppPtr(cupsDoRequest(m_http.get(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/")))
        throw EPrinterError(unanswered.arg(printer, LastPrintSystemError()));
    // cupsGetNamedDest is only reached once the scheduler has answered the short request above.
    m_dest = cupsGetNamedDest(m_http.get(), name.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (!m_dest) {
        // No destination with a success or not-found status means the name is unknown; any other
        // status means the print system failed to answer.
        if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING || cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
            throw EPrinterError(QStringLiteral("system druku nie zna drukarki \"%1\"").arg(printer));
        throw EPrinterError(unanswered.arg(printer, LastPrintSystemError()));
    }
    // For a network printer that has no queue here yet, this makes its temporary queue.
    m_info = cupsCopyDestInfo(m_http.get(), m_dest);
    // uri points into m_dest's options and is copied into m_uri below, while m_dest still lives.
    const char *uri = cupsGetOption("printer-uri-supported", m_dest->num_options, m_dest->options);
    if (!m_info || !uri) {
        // A constructor that throws runs no destructor, so both are released here; the error text
        // is taken before that.
        const QString problem = LastPrintSystemError();
        cupsFreeDestInfo(m_info);
        cupsFreeDests(1, m_dest);
        throw EPrinterError(
            QStringLiteral("system druku nie podaje ustawień drukarki \"%1\": %2").arg(printer, problem));
    }
    m_uri = QString::fromUtf8(uri);
}

TCupsDestination::~TCupsDestination()
{
    cupsFreeDestInfo(m_info);
    cupsFreeDests(1, m_dest);
}

const char *TCupsDestination::Option(const char *name) const
{
    // The lookup is among the destination's resolved options; a name it lacks gives null.
    return cupsGetOption(name, m_dest->num_options, m_dest->options);
}
