#pragma once

// The printer description (PPD) of a printer, read through the interface the print system keeps
// for it: only that tells the description's own options, their texts and its defaults.

#include "platform/print/PrintSystem.h"

#include <QByteArray>
#include <QString>

#include <cups/http.h>

#include <memory>

class TPrinterDescription
{
public:
    // The description the print system serves over http at resource ("/printers/<name>.ppd") for printer, in
    // the user's language, with its defaults marked; none when the print system reports that the
    // printer has none. Raises EPrinterError when it has one that cannot be fetched or read.
    static std::unique_ptr<TPrinterDescription> Fetch(http_t *http, const QString &printer, const QByteArray &resource);
    ~TPrinterDescription();
    TPrinterDescription(const TPrinterDescription &) = delete;
    TPrinterDescription &operator=(const TPrinterDescription &) = delete;

    // The description's option for the setting, its choices and their texts; the description's
    // own default when the queue reports a default for the setting. False when the description has
    // no such option.
    bool Choice(const TAllowedSetting &setting, bool queueHasDefault, TPrinterChoice &choice) const;

    // Raises EPrinterError when an option that counts copies prints every page of printer more than
    // once, by the description's defaults with the queue's own defaults on top of them (but for
    // the names a run sends itself, which no default overrides).
    void CheckPrintsOnce(const QString &printer, const TJobOptions &queueDefaults);

    // Whether the description asks for a landscape page to be turned a quarter clockwise onto the
    // upright paper ("LandscapeOrientation: Minus90") rather than anticlockwise.
    bool TurnsLandscapeClockwise() const;

private:
    struct TFile;
    explicit TPrinterDescription(std::unique_ptr<TFile> file);
    std::unique_ptr<TFile> m_file;
};
