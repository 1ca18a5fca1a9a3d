#pragma once

// The about box: the program title and version, the maker's credits with the web address, the
// licence ("lic.rtf") and the change log ("zmiany.txt") from the working folder.

#include "ui_bkAbout.h"

#include <QDialog>

// The maker's and the product's addresses.
inline constexpr const char *ProductWebAddress = "https://bralkorpro.example/";
inline constexpr const char *MakerWebAddress = "https://www.bralkor-soft.example/";
inline constexpr const char *MakerMailAddress = "mailto:pomoc@bralkor-soft.example";

class TFormAbout : public QDialog, private Ui::TFormAbout
{
    Q_OBJECT

public:
    explicit TFormAbout(QWidget *owner);

    // Title, version and the two text files; a missing file leaves its pane as it is.
    void FormShow();
    void BOkClick();
    void LabelWwwVelmarokClick();
    void LabelWwwVelmarokMouseEnter();
    void LabelWwwVelmarokMouseLeave();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_shown = false;
};

// The licence and change-log files are read up to this size.
inline constexpr qint64 AboutFileMaxBytes = 8 * 1024 * 1024;
