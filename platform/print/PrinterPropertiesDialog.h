#pragma once

#include "platform/print/PrintSystem.h"

#include <QDialog>

#include <vector>

class QComboBox;

// The printer's properties for a run: the paper and orientation the page chose, shown, and the
// allowed options the printer offers (tray, media type, quality, resolution, colour), each a list
// of the values it supports. Nothing else can be set here, so nothing set here changes which
// sheets print, how often, at what size or when. The PDF file has no options of a printer.
class TPrinterPropertiesDialog : public QDialog
{
public:
    // choices: what the printer offers; chosen: the values set before (others start at the
    // printer's default); paper: the paper and orientation the run prints on, as text.
    TPrinterPropertiesDialog(const QString &printerName, const QString &paper,
                             const std::vector<TPrinterChoice> &choices, const TJobOptions &chosen, QWidget *parent);

    // The value of every option shown, as the operator left it.
    TJobOptions Chosen() const;

private:
    std::vector<std::pair<QString, QComboBox *>> m_lists; // option name, its list (owned by the window)
};
