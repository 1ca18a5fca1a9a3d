#pragma once

#include "engine/util/vmPictureStreamer.h"

#include <QWidget>

#include <array>

class IMainShell;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class TRecordEditor;
struct TGlobalSettings;
class TUstawienia;

// The page "Schematy ustawień": settings schemes, the global settings and the nominal size.
class TPageUstawienia : public QWidget
{
    Q_OBJECT

public:
    explicit TPageUstawienia(IMainShell &shell, QWidget *parent = nullptr);
    ~TPageUstawienia() override;

    // Opening the page (after the leave handlers of both editors ran): the scheme grid is
    // loaded and the nominal size shown.
    void PrepareShow();
    // Deals with unsaved edits of the scheme editor before the page is left.
    void ustawOnLeaveData();
    // Loads the editor again from the current row, dropping an edit.
    void ustawOnEnterData();
    // True while a scheme is being edited (the scheme grid is disabled).
    bool Editing() const;
    // Esc on the main window while editing: back to the grid, the edit dropped.
    void CancelEdit();
    void DisableSave();
    // Closes and frees the page's query (main window shutdown).
    void CloseSchemeGrid();

    void LoadSchemeGrid();
    // The global settings from the ini file (and NapisRegon), then the scheme into the editor.
    void SchemeToControls(const TUstawienia &scheme);
    // The editor into the scheme (raises for a size text that is no number).
    void ControlsToScheme(TUstawienia &scheme);
    // The nominal blank size into the size edits, with the warning.
    void ShowNominalSize();

    // Commands.
    void AUstawZapiszExecute();
    void AUstawNowyExecute();
    void BUstawAnulujClick();
    void AUstawUsunExecute();
    void AUstawDomyslnieExecute();
    void AUstawOdczytajZPlikuExecute();
    void AUstawUsunObrazExecute();

private:
    void BuildControls();
    QWidget *BuildGeneralTab();
    QWidget *BuildFontsTab();
    QWidget *BuildLinesTab();
    QWidget *BuildGlobalPanel();
    void SetupEditor();
    void EnterRow();

    // Change handlers.
    void ustawOnChangeData();
    void cbChPrzewlChange();
    void cbWzorReceptyChange();
    void UstawSetImgLinie();
    void UstawSetRamki();
    void ustawOnChangeDim();
    void UpdateSchemeButtons(bool newMode);
    void UpdateSizeWarning();
    void ShowSignature();
    // Writes the global panel into the ini file and NapisRegon.
    void ControlsToGlobals();
    void GlobalsToControls(const TGlobalSettings &globals);

    IMainShell &m_shell;
    class TSchemeEditor;
    TRecordEditor *m_editor = nullptr; // owned as a child object
    TPicture m_sign;                   // the picture shown in ImgUstawSign

public:
    // The controls, under their established names.
    QLabel *CaptionUstawSchematy = nullptr;
    QTableView *GUstaw = nullptr;
    QLineEdit *EdUstawNazwa = nullptr;
    QTabWidget *PCUstawienia = nullptr;
    // "Parametry ogólne"
    QComboBox *cbWzorRecepty = nullptr;
    QRadioButton *RBUstawLinieBez = nullptr;
    QRadioButton *RBUstawLiniePol = nullptr;
    QRadioButton *RBUstawLiniePelne = nullptr;
    QLabel *ImgLinieNone = nullptr;
    QLabel *ImgLiniePartial = nullptr;
    QLabel *ImgLinieFull = nullptr;
    QComboBox *cbDrukujRegon = nullptr;
    QComboBox *cbDrukujNrPrawa = nullptr;
    QComboBox *CBUstawieniaKodKreskowy = nullptr;
    QComboBox *cbStopkaPolozenie = nullptr;
    QPlainTextEdit *EdUstawTekst = nullptr;
    QLabel *ImgUstawSign = nullptr;
    QComboBox *cbChPrzewl = nullptr;
    QComboBox *cbUprawnienia = nullptr;
    QLineEdit *edMiasto = nullptr;
    QSpinBox *EdUstawSzer = nullptr;
    QSpinBox *EdUstawWys = nullptr;
    QLabel *LabelUwagaRozmiar = nullptr;
    // "Czcionki"
    struct FontRow
    {
        QFontComboBox *font = nullptr;
        QSpinBox *size = nullptr;
        QCheckBox *bold = nullptr;
    };
    std::array<FontRow, 10> m_fonts;
    QFontComboBox *CBUstawFont = nullptr;
    QComboBox *cbCzcionkaRozmiar = nullptr;
    QCheckBox *CBUstawBoldStale = nullptr;
    // "Linie"
    QCheckBox *CBRamki = nullptr;
    QLabel *LRamkiGrubosc = nullptr;
    QSpinBox *EdUstawRamkiWewn = nullptr;
    QCheckBox *CbRamkiLekiDrukuj = nullptr;
    QLabel *LRamkiPrzerywGrubosc = nullptr;
    QSpinBox *EdUstawRamkiWewnPrzeryw = nullptr;
    QCheckBox *CBUstawPeselKratki = nullptr;
    // "Ustawienia globalne"
    QLineEdit *EdPapierFormat = nullptr;
    QLineEdit *EdOdpad = nullptr;
    QCheckBox *CBDrukNaPolach = nullptr;
    QComboBox *CBPieczatkaRozmiar = nullptr;
    QComboBox *CBDaneId = nullptr;
    QCheckBox *CBLogowanie = nullptr;
    QCheckBox *CBNapRegon = nullptr;
    // Buttons.
    QPushButton *BUstawNowy = nullptr;
    QPushButton *BUstawUsun = nullptr;
    QPushButton *BUstawAnuluj = nullptr;
    QPushButton *BUstawZapisz = nullptr;
    QFrame *Bevel8 = nullptr;
    QPushButton *BUstawDomyslne = nullptr;
};
