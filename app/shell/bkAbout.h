#pragma once

// The about box: the program title and version, the maker's credits with the web address, the
// licence ("lic.rtf") and the change log ("zmiany.txt") from the working folder.

#include "app/common/bkLinkLabel.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;

// The maker's and the product's addresses.
inline constexpr const char *ProductWebAddress = "https://bralkorpro.example/";
inline constexpr const char *MakerWebAddress = "https://www.bralkor-soft.example/";
inline constexpr const char *MakerMailAddress = "mailto:pomoc@bralkor-soft.example";

class TFormAbout : public QDialog
{
    Q_OBJECT

public:
    explicit TFormAbout(QWidget *owner);

    QPushButton *BOk;
    QTabWidget *PageControl1;
    QWidget *TabSheetOprogramie;
    QWidget *TabSheetLic;
    QWidget *TabSheetZmiany;
    QLabel *Image1;
    QLabel *LBralkor;
    QLabel *Lwersja;
    TLinkLabel *LabelAutorzy;
    TLinkLabel *LabelFirma;
    TLinkLabel *LabelWwwVelmarok;
    QTextEdit *RichEditLic;
    QTextEdit *RichEditZmiany;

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
