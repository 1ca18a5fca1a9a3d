#pragma once

#include "platform/print/PrintSystem.h"
#include "platform/print/PrinterPapers.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QPainter;
class QPdfWriter;
class QTemporaryDir;
class QTemporaryFile;
class QWidget;

// What the drawing asks of a printer, measured in the printer's current orientation.
// Device units are printer dots; the painter of a document starts at the printable
// area's top-left corner, PhysicalOffsetX/Y dots inside the paper.
struct PrinterCaps
{
    int LogPixelsX = 0;      // dots per inch across
    int LogPixelsY = 0;      // dots per inch down
    int PhysicalWidth = 0;   // the whole paper, dots
    int PhysicalHeight = 0;  //
    int PhysicalOffsetX = 0; // the unprintable strip at the left, dots
    int PhysicalOffsetY = 0; // the unprintable strip at the top, dots
    int HorzRes = 0;         // the printable area, dots
    int VertRes = 0;         //
    int HorzSize = 0;        // the printable area, millimetres
    int VertSize = 0;        //
};

// One printer of the system, or the PDF printer that writes a file. It prints one
// document at a time: BeginDoc, the pages drawn on Canvas with NewPage between them,
// EndDoc. The document title is the program title unless set otherwise. A system printer
// receives the document as one job whose options are RunJobOptions: the paper, the
// orientation and the allowed options chosen in its properties, nothing else.
// A system printer is resolved through the print system once a measure (TCupsDestination): when
// it is chosen, on MeasureAgain and at BeginDoc. Its papers, their margins, its resolution and
// the way it turns a landscape page are what the print system reports for that destination
// (QueryPrinterPapers); its properties, the check of BeginDoc and the job go to the same one.
// Nothing of another printer chosen before is kept.
class TPrinter
{
public:
    // The system's default printer; the PDF printer when the system has none.
    TPrinter();
    // The PDF printer writing fileName at dpi dots per inch, with no unprintable strips.
    static std::unique_ptr<TPrinter> CreatePdf(const QString &fileName, int dpi = 600);
    ~TPrinter();
    TPrinter(const TPrinter &) = delete;
    TPrinter &operator=(const TPrinter &) = delete;

    // The name of the current printer: a system printer or PdfPrinterName().
    QString PrinterName() const;
    // Chooses a system printer or, with PdfPrinterName(), the PDF printer; an unknown
    // name raises EPrinterError. Another printer starts from its own default paper and options;
    // the orientation stays. The printer chosen again is measured again as by MeasureAgain.
    void SetPrinterName(const QString &name);
    // Resolves the current printer again and asks the print system about its papers and margins
    // (an administrator may have changed them); the paper chosen stays while the printer still
    // offers it, else the printer's default is taken. A printer the print system cannot resolve
    // is measured on the standard papers. Nothing changes while a document is drawn.
    void MeasureAgain();
    bool IsPdf() const;
    QString OutputFileName() const;
    void SetOutputFileName(const QString &fileName);

    QString Title() const;
    void SetTitle(const QString &title);
    bool Landscape() const;
    void SetLandscape(bool landscape);

    // Paper names of the current printer ("A4", "Letter", ...).
    QStringList PaperNames() const;
    QString PaperName() const;
    // Selects the paper of that name (letter case ignored); false when the printer has none such.
    bool SetPaperName(const QString &name);

    // The paper chosen, its printable area and the resolution, in the current orientation.
    PrinterCaps Caps() const;
    // Whether the print system turns a landscape page onto this printer's paper clockwise.
    bool TurnsLandscapeClockwise() const;

    // Starts a document under Title(), on the paper last measured; a system printer is resolved
    // again for the check and the job. Raises EPrinterError when the printer refuses or the print
    // system cannot resolve it.
    void BeginDoc();
    // Ends the current page and starts the next one.
    void NewPage();
    // Ends the document (nothing when none was begun). The document must have been written
    // whole: a file left short (a full disk) raises EPrinterError and nothing is sent or kept.
    // A system printer's job goes to the print system here, and a refused job raises
    // EPrinterError; the PDF printer's file replaces the one of its name only now.
    void EndDoc();
    // Drops the document begun: nothing of it is sent to the print system, and the PDF printer
    // leaves no file (an earlier file of that name stays as it was).
    void AbortDoc();
    // The job the last EndDoc sent to the print system, also one it refused that was not withdrawn
    // and may still print; none with the PDF printer or before.
    const std::optional<TSentJob> &LastJob() const;
    bool Printing() const;
    // The painter of the current document; valid between BeginDoc and EndDoc.
    QPainter &Canvas();

    // The printer's properties window: the allowed options the printer offers, the paper and
    // orientation shown; true when the operator accepted it.
    bool ShowProperties(QWidget *parent);
    // The allowed settings set for the current printer, by the names a job sets them by (none, or
    // an empty value: as the printer is set).
    const TJobOptions &Options() const;
    // Sets them; a name that sets none of AllowedPrinterOptions() is dropped.
    void SetOptions(const TJobOptions &options);
    // What a run on the current system printer sends with its job.
    TJobOptions JobOptions() const;

private:
    explicit TPrinter(QString title);
    // Resolves the current printer and takes its papers.
    void Measure();
    // The paper chosen, with its margins upright.
    const TPaper &Paper() const;
    // What the operator reads when the document's file was not written whole (fault: how).
    QString NotWrittenWhole(const QString &fault) const;
    // Prepares the file the document is drawn into; raises EPrinterError when it cannot be made.
    QString PrepareJobFile();
    // Forgets the document being drawn, removing its file.
    void DropJob();
    // Limits the drawing of a system printer's page to its printable area.
    void ClipToPrintableArea();

    bool m_pdf = false;
    QString m_systemName;  // the system printer chosen; empty with the PDF printer
    QString m_fileName;    // the PDF file
    TJobOptions m_options; // the allowed options set for the system printer
    // The system printer as the print system resolved it at the last measure or BeginDoc; none
    // with the PDF printer or when the print system could not resolve it.
    std::unique_ptr<TCupsDestination> m_destination;
    TPrinterPapers m_papers;
    std::size_t m_paper = 0; // the paper chosen, in m_papers
    bool m_landscape = false;
    // The document being drawn: a PDF file of its own, which EndDoc sends to a system printer or
    // moves to the PDF printer's file name. A system printer's file sits in a private folder,
    // the PDF printer's beside the file it replaces.
    std::unique_ptr<QTemporaryDir> m_jobDir;
    std::unique_ptr<QTemporaryFile> m_jobFile;
    std::optional<TSentJob> m_lastJob;
    std::unique_ptr<QPdfWriter> m_job;
    QString m_jobPath; // the file m_job writes
    std::unique_ptr<QPainter> m_painter;
    QString m_title;
};

// The name under which the PDF printer is listed.
QString PdfPrinterName();
// The system's printers, then the PDF printer.
QStringList PrinterNames();
// The system's default printer, or the PDF printer when there is none.
QString DefaultPrinterName();
