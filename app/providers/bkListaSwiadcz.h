#pragma once

// The provider list: keeps the providers (health-care units) and lets the operator pick
// one. A grid of acronyms with a search box on the left; on the right the highlighted
// provider: logo, the eight header lines with a bold and an italic switch each, acronym,
// health-fund branch, contract, REGON and settings scheme. Works on the shared provider
// and, for the scheme list, on the shared settings scheme.
//
// Object name of the window: "FormSwiadcz"; its form is bkListaSwiadcz.ui (controls Grid,
// EdSwdFind, Img, BWczytaj, BitBtn1, EdLinia1..EdLinia8, SBB1..SBB8, SBI1..SBI8, EdAkronim,
// CBSymbolNFZ, EdUmowa, EdRegon, CBUstaw, BWybierz, BNowy, BUsun, BZapisz, BAnuluj, BPomoc;
// panels Panel3 and GB). The opener runs it through Dialogs().ExecDialog: Accepted when a
// provider was picked ("&Wybierz", a double click or Enter on a row), then SelectedAkronim().

#include "app/common/bkEditFields.h"
#include "engine/util/vmPictureStreamer.h"
#include "ui_bkListaSwiadcz.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>
#include <vector>

class TRecordEditor;
class TSwiadcz;

class TFormSwiadcz : public QDialog, private Ui::TFormSwiadcz
{
    Q_OBJECT

public:
    // Akronim: the provider to highlight when the list opens (letter case ignored). Selection
    // mode is kept for the opener; the window looks and works the same either way.
    TFormSwiadcz(QWidget *parent, bool selectionMode, const QString &Akronim);
    ~TFormSwiadcz() override; // closes and frees the list

    bool SelectionMode() const { return m_selectionMode; }
    // The acronym of the highlighted row; empty without a list or without rows.
    QString SelectedAkronim() const;

    // The list again, standing on the provider Akronim when given and known, else on the row it
    // stood on (the first row at the first opening).
    void OpenList(const QString &Akronim);
    void CloseList();
    void RecordToControls();
    void ControlsToRecord();
    void SetLineStyle(QLineEdit &edit, bool on, bool bold);
    void EnableEditPanel(bool enabled);

    void OnEnterData();
    void OnLeaveData();
    void OnChangeData();

    void AZapiszExecute();
    void ANowyExecute();
    void AUsunExecute();
    void BAnulujClick();
    // A "B" or "I" switch was pressed: code = line·10 + 1 (bold) or + 2 (italic).
    void APressedExecute(int code, bool down);
    void BWczytajClick();
    void BitBtn1Click();
    void BPomocClick();
    void EdSwdChange();
    void GridDblClick();

    // Every way of closing asks about unsaved changes first.
    void done(int result) override;

signals:
    // Help on this window was asked for ("&Pomoc", F1): its help topic.
    void HelpRequested(int topic);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One printed header line: its edit and its two style switches.
    struct TLine
    {
        QLineEdit *edit;
        QToolButton *bold;
        QToolButton *italic;
    };

    void ConnectControls();
    void FormShow();
    // The provider id into the panel; 0: the defaults, the panel disabled.
    void ShowProvider(qint64 id);
    // "&Nowy": the defaults into the panel, enabled, the acronym empty and focused.
    void NewProviderToControls();
    void ShowLogo();

    bool m_selectionMode;
    QString m_akronim;
    bool m_shown = false;
    TPicture m_logo; // the picture shown; kept as stored even when it cannot be shown
    std::array<TLine, 8> m_lines;
    // The edited texts, each with its control; the branch, the scheme, the logo and the line
    // styles need a lookup and are written out beside them.
    std::vector<TEditField<TSwiadcz>> m_fields;
    class TProviderEditor;
    std::unique_ptr<TRecordEditor> m_editor;
};
