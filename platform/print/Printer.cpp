#include "platform/print/Printer.h"

#include "platform/rtl/Numeric.h"
#include "platform/ui/DialogService.h"

#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Papers the PDF printer offers; a system printer lists its own.
const QPageSize::PageSizeId PdfPapers[] = {
    QPageSize::A3, QPageSize::A4,     QPageSize::A5,    QPageSize::A6,
    QPageSize::B5, QPageSize::Letter, QPageSize::Legal, QPageSize::Executive,
};

// The options a print system job receives, as Qt's print engine keeps them: a list of
// name and value pairs under this engine property.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
// Options that would print a run's pages more than once or only some of them.
const QStringList kRunOptions = {QStringLiteral("copies"), QStringLiteral("page-ranges"), QStringLiteral("page-set")};

// The print dialog as a printer's properties: paper, orientation and the printer's own
// options. What chooses the printer, a file, copies or pages is locked.
class TPropertiesDialog : public QPrintDialog
{
public:
    TPropertiesDialog(QPrinter *printer, QWidget *parent) : QPrintDialog(printer, parent)
    {
        setWindowTitle(QStringLiteral("Właściwości drukarki"));
        setOptions(QAbstractPrintDialog::PrintShowPageSize);
    }

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        // The dialog enables its parts as it shows; lock them after.
        for (const char *name : {"printers", "filename", "fileBrowser", "copies", "collate", "gbPrintRange",
                                 "pageSetCombo", "pageSetLabel"}) {
            if (auto *part = findChild<QWidget *>(QString::fromLatin1(name)))
                part->setEnabled(false);
        }
        // Accepting the properties prints nothing.
        if (auto *buttons = findChild<QDialogButtonBox *>()) {
            if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
        }
    }
};

int RoundToInt(double value)
{
    return CheckedNarrow(Round(value));
}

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

TPrinter::TPrinter(std::unique_ptr<QPrinter> device, QString title)
    : m_device(std::move(device)), m_title(std::move(title))
{
}

TPrinter::TPrinter() : TPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution), ApplicationTitle())
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        SetPrinterName(PdfPrinterName());
        m_device->setResolution(600);
    } else {
        m_systemName = info.printerName();
        m_device->setPrinterName(m_systemName);
    }
}

std::unique_ptr<TPrinter> TPrinter::CreatePdf(const QString &fileName, int dpi)
{
    auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    device->setOutputFormat(QPrinter::PdfFormat);
    device->setResolution(dpi);
    device->setPageSize(QPageSize(QPageSize::A4));
    device->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    std::unique_ptr<TPrinter> printer(new TPrinter(std::move(device), ApplicationTitle()));
    printer->m_pdf = true;
    printer->m_fileName = fileName;
    // Without a file name yet, the device must not fall back to a system printer.
    printer->KeepDestination();
    return printer;
}

TPrinter::~TPrinter()
{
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
    if (name == PdfPrinterName()) {
        m_pdf = true;
        m_systemName.clear();
        KeepDestination();
        // A file has no unprintable strips.
        m_device->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        return;
    }
    if (!QPrinterInfo::availablePrinterNames().contains(name))
        throw EPrinterError(QStringLiteral("nie ma drukarki o nazwie \"%1\"").arg(name));
    m_pdf = false;
    m_systemName = name;
    KeepDestination();
}

void TPrinter::KeepDestination()
{
    if (m_pdf) {
        // Qt takes an empty file name as "back to the system printer": the PDF engine is set
        // after the name, and the name only when there is one.
        if (!m_fileName.isEmpty() && m_device->outputFileName() != m_fileName)
            m_device->setOutputFileName(m_fileName);
        if (m_device->outputFormat() != QPrinter::PdfFormat)
            m_device->setOutputFormat(QPrinter::PdfFormat);
    } else {
        if (m_device->outputFormat() != QPrinter::NativeFormat)
            m_device->setOutputFormat(QPrinter::NativeFormat);
        if (m_device->printerName() != m_systemName)
            m_device->setPrinterName(m_systemName);
        // Printing to a system printer goes to the printer, not to a file.
        if (!m_device->outputFileName().isEmpty())
            m_device->setOutputFileName(QString());
    }
    // Every page of a run once: no copies, no page subset, neither here nor in the options
    // the print system receives.
    m_device->setCopyCount(1);
    m_device->setPrintRange(QPrinter::AllPages);
    m_device->setPageRanges(QPageRanges());
    QPrintEngine *engine = m_device->printEngine();
    const QVariant options = engine ? engine->property(kCupsOptions) : QVariant();
    if (options.isValid()) {
        const QStringList pairs = options.toStringList();
        QStringList kept;
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
            if (!kRunOptions.contains(pairs[i]))
                kept << pairs[i] << pairs[i + 1];
        }
        if (kept != pairs)
            engine->setProperty(kCupsOptions, kept);
    }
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
    KeepDestination();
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
    return m_device->pageLayout().orientation() == QPageLayout::Landscape;
}

void TPrinter::SetLandscape(bool landscape)
{
    m_device->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QList<QPageSize> TPrinter::PaperSizes() const
{
    if (!IsPdf())
        return QPrinterInfo::printerInfo(m_device->printerName()).supportedPageSizes();
    QList<QPageSize> sizes;
    for (const auto id : PdfPapers)
        sizes.append(QPageSize(id));
    return sizes;
}

QStringList TPrinter::PaperNames() const
{
    QStringList names;
    for (const QPageSize &size : PaperSizes())
        names.append(size.name());
    return names;
}

QString TPrinter::PaperName() const
{
    return m_device->pageLayout().pageSize().name();
}

bool TPrinter::SetPaperName(const QString &name)
{
    for (const QPageSize &size : PaperSizes()) {
        if (size.name().compare(name, Qt::CaseInsensitive) == 0)
            return m_device->setPageSize(size);
    }
    return false;
}

PrinterCaps TPrinter::Caps() const
{
    PrinterCaps caps;
    caps.LogPixelsX = m_device->logicalDpiX();
    caps.LogPixelsY = m_device->logicalDpiY();
    const QRectF paper = m_device->paperRect(QPrinter::DevicePixel);
    const QRectF page = m_device->pageRect(QPrinter::DevicePixel);
    const QRectF pageMM = m_device->pageRect(QPrinter::Millimeter);
    caps.PhysicalWidth = RoundToInt(paper.width());
    caps.PhysicalHeight = RoundToInt(paper.height());
    caps.PhysicalOffsetX = RoundToInt(page.left() - paper.left());
    caps.PhysicalOffsetY = RoundToInt(page.top() - paper.top());
    caps.HorzRes = RoundToInt(page.width());
    caps.VertRes = RoundToInt(page.height());
    caps.HorzSize = RoundToInt(pageMM.width());
    caps.VertSize = RoundToInt(pageMM.height());
    return caps;
}

void TPrinter::BeginDoc()
{
    if (Printing())
        throw EPrinterError(QStringLiteral("drukarka \"%1\" już drukuje").arg(PrinterName()));
    if (m_pdf && m_fileName.isEmpty())
        throw EPrinterError(QStringLiteral("nie podano nazwy pliku PDF"));
    KeepDestination();
    m_device->setDocName(m_title);
    m_device->setCreator(m_title);
    KeepPageBuffers();
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(m_device.get())) {
        if (IsPdf())
            throw EPrinterError(QStringLiteral("nie można zapisać pliku \"%1\"").arg(m_device->outputFileName()));
        throw EPrinterError(QStringLiteral("nie można rozpocząć wydruku na drukarce \"%1\"").arg(PrinterName()));
    }
    m_painter = std::move(painter);
}

void TPrinter::NewPage()
{
    if (!Printing())
        throw EPrinterError(QStringLiteral("nowa strona poza wydrukiem"));
    if (!m_device->newPage())
        throw EPrinterError(QStringLiteral("drukarka \"%1\" nie przyjęła nowej strony").arg(PrinterName()));
}

void TPrinter::EndDoc()
{
    if (!m_painter)
        return;
    auto painter = std::move(m_painter);
    if (painter->isActive() && !painter->end())
        throw EPrinterError(QStringLiteral("nie można zakończyć wydruku na drukarce \"%1\"").arg(PrinterName()));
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
    TPropertiesDialog dialog(m_device.get(), parent);
    dialog.setObjectName(QStringLiteral("PrinterProperties"));
    const bool accepted = Dialogs().ExecDialog(dialog) == QDialog::Accepted;
    KeepDestination();
    return accepted;
}

QPrinter &TPrinter::Device()
{
    return *m_device;
}
