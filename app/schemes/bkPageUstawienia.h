#pragma once

// The page "Schematy ustawień": settings schemes, the global settings and the nominal size.
// Object name "PUstawienia"; its form is bkPageUstawienia.ui (controls under their established
// names, tests reach them with findChild).

#include "app/common/bkEditFields.h"
#include "app/common/bkGlobalSettings.h"
#include "app/common/bkRecordEditor.h"
#include "app/schemes/bkSchemeRules.h"
#include "engine/util/vmPictureStreamer.h"
#include "ui_bkPageUstawienia.h"

#include <QWidget>

#include <vector>

class IMainShell;
class TUstawienia;

class TPageUstawienia : public QWidget, public TEditorPage, private Ui::TPageUstawienia
{
    Q_OBJECT

public:
    explicit TPageUstawienia(IMainShell &shell, QWidget *parent = nullptr);
    ~TPageUstawienia() override;

    // Opening the page (after the leave handlers of both editors ran): the scheme grid is
    // loaded and the nominal size shown.
    void PrepareShow();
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
    void BuildFieldTables();
    void ConnectControls();
    // The scheme id into the editor; 0: the defaults, the editor disabled.
    void ShowScheme(qint64 id);
    // "Nowy schemat": the defaults into the editor, enabled, the name empty, editable and focused.
    void NewSchemeToControls();
    void EnableSchemeEditor(bool enabled);

    // Change handlers: any change of a field runs the save rule (ustawOnChangeData); the others
    // set the controls that follow a field.
    void ustawOnChangeData();
    void cbWzorReceptyChange();
    void EdUstawTekstChange();
    void UstawSetImgLinie();
    void UstawSetRamki();
    void ustawOnChangeDim();
    void UpdateSizeWarning();
    void ShowSignature();
    // Writes the global panel into the ini file and NapisRegon.
    void ControlsToGlobals();
    void GlobalsToControls(const TGlobalSettings &globals);

    IMainShell &m_shell;
    class TSchemeEditor;
    // The edited fields, each with its control: the scheme's (the ten fonts included) and the
    // global panel's. The signature picture is kept beside them.
    std::vector<TEditField<TUstawienia>> m_schemeFields;
    std::vector<TEditField<TGlobalSettings>> m_globalFields;
    TPicture m_sign; // the picture shown in ImgUstawSign
};
