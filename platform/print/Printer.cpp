#include "platform/print/Printer.h"

#include "platform/print/CupsDestination.h"
#include "platform/print/PdfFile.h"
#include "platform/print/PrinterPropertiesDialog.h"
#include "platform/ui/DialogService.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <mutex>

#include <sys/stat.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The resolution of the PDF file when none is given.
constexpr int kPdfDpi = 600;

// Qt's PDF engine, which also feeds CUPS printers, compresses each finished page through
// two fresh 10 MB buffers. With glibc's defaults they come from the top of the heap and go
// back to the system after every page, and each new page faults them in again: a third of
// a print run went there. Serving blocks of that size from the heap and keeping up to
// 64 MB of freed heap lets every page reuse the same memory; only the few pages of it
// that a page really writes are ever resident.
void KeepPageBuffers()
{
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

} // namespace

QString PdfPrinterName()
{
    return QStringLiteral("Plik PDF");
}

QStringList PrinterNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.append(PdfPrinterName());
    return names;
}

QString DefaultPrinterName()
{
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? PdfPrinterName() : name;
}

TPrinter::TPrinter(QString title) : m_title(std::move(title))
{
}

TPrinter::TPrinter() : TPrinter(ApplicationTitle())
{
    SetPrinterName(DefaultPrinterName());
}

std::unique_ptr<TPrinter> TPrinter::CreatePdf(const QString &fileName, int dpi)
{
    std::unique_ptr<TPrinter> printer(new TPrinter(ApplicationTitle()));
    printer->m_pdf = true;
    printer->m_fileName = fileName;
    printer->m_papers = StandardPapers(dpi);
    return printer;
}

TPrinter::~TPrinter()
{
    // A document left unfinished is not sent.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

QString TPrinter::PrinterName() const
{
    return m_pdf ? PdfPrinterName() : m_systemName;
}

void TPrinter::SetPrinterName(const QString &name)
{
    if (Printing())
        throw EPrinterError(QStringLiteral("nie można zmienić drukarki w trakcie wydruku"));
    const bool pdf = name == PdfPrinterName();
    if (!pdf && !QPrinterInfo::availablePrinterNames().contains(name))
        throw EPrinterError(QStringLiteral("nie ma drukarki o nazwie \"%1\"").arg(name));
    if (pdf == m_pdf && (pdf || name == m_systemName) && !m_papers.Papers.empty()) {
        MeasureAgain();
        return;
    }
    m_pdf = pdf;
    m_systemName = pdf ? QString() : name;
    m_options.clear();
    Measure();
    m_paper = m_papers.Default;
}

void TPrinter::Measure()
{
    m_destination.reset();
    if (m_pdf) {
        m_papers = StandardPapers(kPdfDpi);
        return;
    }
    try {
        m_destination = std::make_unique<TCupsDestination>(m_systemName);
    } catch (const EPrinterError &) {
        // Still listed, the printer is shown on the standard papers; BeginDoc says why it cannot
        // print.
        m_papers = StandardPapers(kPdfDpi);
        return;
    }
    m_papers = QueryPrinterPapers(*m_destination);
}

void TPrinter::MeasureAgain()
{
    // A file's papers are always the same; a document being drawn keeps the paper it began on.
    if (m_pdf || Printing())
        return;
    const QString chosen = PaperName();
    Measure();
    m_paper = m_papers.Default;
    SetPaperName(chosen);
}

bool TPrinter::IsPdf() const
{
    return m_pdf;
}

QString TPrinter::OutputFileName() const
{
    return m_fileName;
}

void TPrinter::SetOutputFileName(const QString &fileName)
{
    // The file name only matters for the PDF printer; a system printer stays as it is.
    m_fileName = fileName;
}

QString TPrinter::Title() const
{
    return m_title;
}

void TPrinter::SetTitle(const QString &title)
{
    m_title = title;
}

bool TPrinter::Landscape() const
{
    return m_landscape;
}

void TPrinter::SetLandscape(bool landscape)
{
    m_landscape = landscape;
}

QStringList TPrinter::PaperNames() const
{
    QStringList names;
    for (const TPaper &paper : m_papers.Papers)
        names.append(paper.Name);
    return names;
}

QString TPrinter::PaperName() const
{
    return Paper().Name;
}

const TPaper &TPrinter::Paper() const
{
    return m_papers.Papers.at(m_paper);
}

bool TPrinter::SetPaperName(const QString &name)
{
    for (std::size_t i = 0; i < m_papers.Papers.size(); ++i) {
        if (m_papers.Papers[i].Name.compare(name, Qt::CaseInsensitive) == 0) {
            m_paper = i;
            return true;
        }
    }
    return false;
}

PrinterCaps TPrinter::Caps() const
{
    return CapsOfPaper(Paper(), PageTurn(m_landscape, m_papers.TurnsClockwise), m_papers.Dpi);
}

bool TPrinter::TurnsLandscapeClockwise() const
{
    return m_papers.TurnsClockwise;
}

QString TPrinter::PrepareJobFile()
{
    if (!m_pdf) {
        m_jobDir = std::make_unique<QTemporaryDir>();
        if (!m_jobDir->isValid())
            throw EPrinterError(QStringLiteral("nie można przygotować wydruku na drukarce \"%1\": %2")
                                    .arg(PrinterName(), m_jobDir->errorString()));
        return m_jobDir->filePath(QStringLiteral("wydruk.pdf"));
    }
    // Beside the file it will replace, so that the move at the end is one step on one disk.
    m_jobFile = std::make_unique<QTemporaryFile>(m_fileName + QStringLiteral(".XXXXXX.part"));
    if (!m_jobFile->open())
        throw EPrinterError(
            QStringLiteral("nie można zapisać pliku \"%1\": %2").arg(m_fileName, m_jobFile->errorString()));
    m_jobFile->close();
    return m_jobFile->fileName();
}

void TPrinter::DropJob()
{
    m_job.reset();
    m_jobFile.reset();
    m_jobDir.reset();
}

void TPrinter::BeginDoc()
{
    if (Printing())
        throw EPrinterError(QStringLiteral("drukarka \"%1\" już drukuje").arg(PrinterName()));
    if (m_pdf && m_fileName.isEmpty())
        throw EPrinterError(QStringLiteral("nie podano nazwy pliku PDF"));
    DropJob();
    m_lastJob.reset();
    if (!m_pdf) {
        // The check and the job go to the printer as the print system resolves it now.
        auto destination = std::make_unique<TCupsDestination>(m_systemName);
        CheckQueuePrintsOnce(*destination);
        m_destination = std::move(destination);
    }
    // The pages go into a PDF file of the printer's paper, margins and resolution, which EndDoc
    // sends to the print system with the run's own options, or keeps as the PDF printer's file.
    const QString jobFile = PrepareJobFile();
    // A PDF writer rather than a printer in PDF mode: nothing of the system's default printer is
    // looked up for a file.
    m_jobPath = jobFile;
    m_job = std::make_unique<QPdfWriter>(jobFile);
    m_job->setResolution(m_papers.Dpi);
    m_job->setPageLayout(PageLayoutOf(Paper(), PageTurn(m_landscape, m_papers.TurnsClockwise)));
    m_job->setTitle(m_title);
    m_job->setCreator(m_title);
    KeepPageBuffers();
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(m_job.get())) {
        DropJob();
        if (IsPdf())
            throw EPrinterError(QStringLiteral("nie można zapisać pliku \"%1\"").arg(m_fileName));
        throw EPrinterError(QStringLiteral("nie można rozpocząć wydruku na drukarce \"%1\"").arg(PrinterName()));
    }
    m_painter = std::move(painter);
    ClipToPrintableArea();
}

void TPrinter::ClipToPrintableArea()
{
    // A printer prints nothing outside its printable area; the job holds just as little, so
    // that it is what the preview shows whichever printer or print system receives it.
    if (!m_pdf) {
        const QRect page = m_job->pageLayout().paintRectPixels(m_job->resolution());
        m_painter->setClipRect(QRect(0, 0, page.width(), page.height()));
    }
}

void TPrinter::NewPage()
{
    if (!Printing())
        throw EPrinterError(QStringLiteral("nowa strona poza wydrukiem"));
    // The pages go into the job file: a page that does not fit in it is a file not written whole
    // (a full disk), not a printer's refusal.
    if (!m_job->newPage())
        throw EPrinterError(
            NotWrittenWhole(QStringLiteral("nie można dopisać kolejnej strony do pliku \"%1\"").arg(m_jobPath)));
    ClipToPrintableArea();
}

QString TPrinter::NotWrittenWhole(const QString &fault) const
{
    if (m_pdf)
        return QStringLiteral("pliku \"%1\" nie udało się zapisać w całości: %2").arg(m_fileName, fault);
    return QStringLiteral("wydruku na drukarkę \"%1\" nie udało się zapisać w całości (%2), więc nie został wysłany")
        .arg(PrinterName(), fault);
}

void TPrinter::EndDoc()
{
    if (!m_painter)
        return;
    auto painter = std::move(m_painter);
    // Whatever happens below, the document's files go with this object.
    struct TDrop
    {
        TPrinter &printer;
        ~TDrop() { printer.DropJob(); }
    } drop{*this};
    const QString jobFile = m_jobPath;
    if (painter->isActive() && !painter->end())
        throw EPrinterError(QStringLiteral("nie można zakończyć wydruku na drukarce \"%1\"").arg(PrinterName()));
    if (const QString fault = PdfFileFault(jobFile); !fault.isEmpty())
        throw EPrinterError(NotWrittenWhole(fault));
    if (m_pdf) {
        // The new file takes the name with the permissions a new file gets.
        const mode_t mask = umask(0);
        umask(mask);
        ::chmod(QFile::encodeName(jobFile).constData(), 0666 & ~mask);
        if (::rename(QFile::encodeName(jobFile).constData(), QFile::encodeName(m_fileName).constData()) != 0)
            throw EPrinterError(QStringLiteral("nie można zapisać pliku \"%1\": %2")
                                    .arg(m_fileName, QString::fromLocal8Bit(std::strerror(errno))));
        m_jobFile->setAutoRemove(false);
        return;
    }
    try {
        m_lastJob = SubmitPrintJob(*m_destination, jobFile, m_title, JobOptions());
    } catch (const EJobNotWithdrawn &e) {
        m_lastJob = e.Job();
        throw;
    }
}

void TPrinter::AbortDoc()
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    DropJob();
}

const std::optional<TSentJob> &TPrinter::LastJob() const
{
    return m_lastJob;
}

bool TPrinter::Printing() const
{
    return m_painter && m_painter->isActive();
}

QPainter &TPrinter::Canvas()
{
    if (!Printing())
        throw EPrinterError(QStringLiteral("drukarka nie drukuje"));
    return *m_painter;
}

bool TPrinter::ShowProperties(QWidget *parent)
{
    const QString paper =
        QStringLiteral("%1, %2").arg(PaperName(), Landscape() ? QStringLiteral("pozioma") : QStringLiteral("pionowa"));
    const std::vector<TPrinterChoice> choices =
        m_destination ? QueryPrinterChoices(*m_destination) : std::vector<TPrinterChoice>{};
    TPrinterPropertiesDialog dialog(PrinterName(), paper, choices, m_options, parent);
    if (Dialogs().ExecDialog(dialog) != QDialog::Accepted)
        return false;
    SetOptions(dialog.Chosen());
    return true;
}

const TJobOptions &TPrinter::Options() const
{
    return m_options;
}

void TPrinter::SetOptions(const TJobOptions &options)
{
    m_options.clear();
    for (const auto &option : options) {
        if (IsAllowedPrinterOption(option.first))
            m_options.push_back(option);
    }
}

TJobOptions TPrinter::JobOptions() const
{
    return RunJobOptions(Paper().Key, Landscape(), m_options);
}
