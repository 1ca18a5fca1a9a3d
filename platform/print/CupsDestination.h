#pragma once

// The print system's side of a printer: the destination the library resolves for it once, and
// the requests about it, each over a connection of the caller's own.

#include "platform/print/PrintSystem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cups/cups.h>

#include <initializer_list>
#include <memory>

struct TIppFree
{
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};
using TIppPtr = std::unique_ptr<ipp_t, TIppFree>;

struct THttpClose
{
    void operator()(http_t *http) const { httpClose(http); }
};
using THttpPtr = std::unique_ptr<http_t, THttpClose>;

// A connection to the print system that gives up on a scheduler that does not answer within
// timeoutMs (0: waits as long as the library does). Raises EPrinterError when none can be made.
THttpPtr ConnectToPrintSystem(int timeoutMs);
// How long one request about a printer or a job may take (SetPrintRequestTimeout).
int PrintRequestTimeout();

// The print system's last error in Polish, its own text after the Polish words.
QString LastPrintSystemError();

// A request on printerUri, by the user of this process.
ipp_t *PrinterRequest(ipp_op_t operation, const QString &printerUri);
// Asks for the attributes of the answer.
void RequestAttributes(ipp_t *request, std::initializer_list<const char *> names);
// Sends the request over http (it is freed); the answer when the print system accepted it, null
// when it gave none or refused (cupsLastError tells why).
TIppPtr Answer(http_t *http, ipp_t *request, const char *resource = "/");

// Values of an answer's attribute.
int IntegerOf(ipp_t *answer, const char *name, int otherwise);
QString TextOf(ipp_t *answer, const char *name);
QStringList KeywordsOf(ipp_t *answer, const char *name);
// One value of an attribute as an option's text.
QString ValueText(ipp_attribute_t *attr, int i);

// The printer description's path beside a printer's address ("/printers/queue.ppd").
QByteArray DescriptionPath(const QString &uri);
// The address of the scheduler that serves an address: its subscriptions cover all its printers.
QString SchedulerUri(const QString &uri);

// The destination the print system resolves for a printer of the list ("queue" or
// "queue/instance"): its own address, or the temporary queue the library makes for a network
// printer the list offers. It is resolved, and every request about it goes, over a connection of
// its own that gives up after PrintRequestTimeout(): a scheduler that does not answer costs
// seconds, not the library's minutes.
class TCupsDestination
{
public:
    // Raises EPrinterError, in Polish, when the print system does not know the printer, cannot
    // tell its settings or does not answer.
    explicit TCupsDestination(const QString &printer);
    ~TCupsDestination();
    TCupsDestination(const TCupsDestination &) = delete;
    TCupsDestination &operator=(const TCupsDestination &) = delete;

    const QString &Printer() const { return m_printer; }
    // The destination's printer-uri-supported.
    const QString &Uri() const { return m_uri; }
    cups_dest_t *Dest() const { return m_dest; }
    cups_dinfo_t *Info() const { return m_info; }
    // The connection for every request about the destination.
    http_t *Http() const { return m_http.get(); }
    // The destination's own value of an option: the user's own default for the queue (lpoptions)
    // over the queue's; null when it has none.
    const char *Option(const char *name) const;

private:
    QString m_printer;
    QString m_uri;
    THttpPtr m_http;
    cups_dest_t *m_dest = nullptr;
    cups_dinfo_t *m_info = nullptr;
};
