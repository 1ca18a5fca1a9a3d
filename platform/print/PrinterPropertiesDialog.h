#pragma once

#include "platform/print/PrintSystem.h"

#include <QDialog>

#include <vector>

class QComboBox;

// The printer's properties for a run: the paper and orientation the page chose, shown, and the
// allowed settings the printer offers (tray, media type, quality, resolution, colour), each a list
// of the values it supports in the queue's own words, after "jak ustawiono w drukarce", which
// sends nothing. Nothing else can be set here, so nothing set here changes which
// sheets print, how often, at what size or when. The PDF file has no options of a printer.
class TPrinterPropertiesDialog : public QDialog
{
public:
    // choices: what the printer offers; chosen: the values set before, by the options' names (the
    // others start at their default, else as the printer is set); paper: the paper and
    // orientation the run prints on, as text.
    TPrinterPropertiesDialog(const QString &printerName, const QString &paper,
                             const std::vector<TPrinterChoice> &choices, const TJobOptions &chosen, QWidget *parent);

    // The value of every option shown by the name a job sets it by, as the operator left it;
    // empty: as the printer is set.
    TJobOptions Chosen() const;

private:
    std::vector<std::pair<QString, QComboBox *>> m_lists; // option's name in a job, its list (owned by the window)
};
