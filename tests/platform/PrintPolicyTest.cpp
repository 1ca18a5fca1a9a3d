// How the program speaks of the print system's states and refusals to the operator.

#include "platform/print/PrintPolicy.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintPolicy, StatesAndReasonsAreSaidInPolishAndTheSystemsOwnTextNeverStandsAlone)
{
    // This builds a TStateReport from job reasons, printer reasons, the accepting and known flags,
    // and the print system's message.
    auto report = [](QStringList job, QStringList printer, bool accepting, bool known, const char *message) {
        TStateReport r;
        r.JobReasons = std::move(job);
        r.PrinterReasons = std::move(printer);
        r.Accepting = accepting;
        r.PrinterKnown = known;
        r.Message = QString::fromUtf8(message);
        return r;
    };
    // Several phrases are joined with "; ". The print system's message is quoted after them. Of
    // two unknown reasons, only the one ending -error is named, without its suffix.
    const struct
    {
        TStateReport report;
        const char *said;
    } cases[] = {
        {report({}, {}, true, true, ""), ""},
        {report({QStringLiteral("job-printing")}, {QStringLiteral("none")}, true, true, ""), ""},
        // The scheduler's own word for a paused queue is ours already; a reason said twice is said once.
        {report({QStringLiteral("printer-stopped")}, {QStringLiteral("paused")}, true, true, "Paused"),
         "drukarka jest wstrzymana"},
        {report({}, {}, false, true, ""), "drukarka nie przyjmuje nowych zadań"},
        {report({}, {}, true, false, ""), "drukarki nie ma już w systemie druku"},
        // Severity suffixes do not change what a state says.
        {report({}, {QStringLiteral("media-empty-error"), QStringLiteral("toner-low-warning")}, true, true, ""),
         "w drukarce brak papieru; w drukarce kończy się toner"},
        {report({}, {QStringLiteral("offline-report")}, true, true, ""),
         "drukarka nie jest dostępna (wyłączona albo odłączona)"},
        {report({}, {QStringLiteral("media-jam-error")}, true, true, "Paper jam in tray 2"),
         "papier zaciął się w drukarce; komunikat systemu druku: „Paper jam in tray 2”"},
        {report({}, {}, true, true, "Printer not responding"), "komunikat systemu druku: „Printer not responding”"},
        {report({}, {QStringLiteral("fancy-new-state-error"), QStringLiteral("fancy-other-report")}, true, true, ""),
         "drukarka zgłasza błąd „fancy-new-state”"},
        {report({QStringLiteral("job-hold-until-specified")}, {}, true, true, ""),
         "zadanie jest wstrzymane do czasu jego zwolnienia"},
    };
    // Each report must give exactly the expected Polish text, and an empty string when there is
    // nothing to say.
    for (const auto &c : cases)
        EXPECT_EQ(StateReasonWords(c.report), QString::fromUtf8(c.said));
}

// A known status becomes its Polish phrase, with the print system's text after it in parentheses.
// The text is left out when it is empty or just repeats the status. An unknown status falls back
// to a general refusal.
TEST(PrintPolicy, ARefusalIsSaidInPolishWithTheSystemsTextAfterIt)
{
    const struct
    {
        const char *status;
        const char *text;
        const char *said;
    } cases[] = {
        {"server-error-not-accepting-jobs", "Destination \"bk\" is not accepting jobs.",
         "drukarka nie przyjmuje zadań (Destination \"bk\" is not accepting jobs.)"},
        {"client-error-not-found", "", "system druku nie zna tej drukarki ani tego zadania"},
        {"server-error-service-unavailable", "server-error-service-unavailable", "system druku nie odpowiada"},
        {"client-error-something-new", "Bad file descriptor", "system druku odmówił (Bad file descriptor)"},
    };
    // The status is read as Latin-1, while the system's text and the expected words are read as
    // UTF-8.
    for (const auto &c : cases)
        EXPECT_EQ(RefusalWords(QString::fromLatin1(c.status), QString::fromUtf8(c.text)), QString::fromUtf8(c.said));
}

} // namespace
