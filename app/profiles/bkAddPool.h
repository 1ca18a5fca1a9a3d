#pragma once

// The new-pool window: the operator types a pool's start and stop numbers and its
// description. Numbers typed without their check digit are completed, the pair is
// validated silently and described while typing (count, kind, branch, availability
// category, texts on the prefix and on digit 21); OK validates with messages and checks
// the overlap with stored pools. A second page builds both numbers from a common prefix.
// ShowPool turns the window into a read-only display of a stored pool.
//
// Object name of the window: "FormAddPool"; controls: PageControl (pages TabSheetStandard,
// TabSheetPrefiks), EdStarting, EdEnding, EditOpis, LabelStartChars, LabelStopChars,
// LabelStartExtractNum, LabelStopExtractNum, EdPrefix, EdPoczatek, EdKoniec, EdLiczba,
// EditRodzaj, EditNfz, EditKategoriaDost, EditUmowa, Label9, Label10, BOk, BAnuluj; menus
// PopupMenu1 (mnuComputeCtrl1, mnuCopy1) and PopupMenu2 (mnuComputeCtrl2, mnuCopy2).
// The opener runs it through Dialogs().ExecDialog; on Accepted it reads StartText(),
// StopText() and Description().

#include "ui_bkAddPool.h"

#include <QDialog>
#include <QString>

#include <utility>

class QFontMetrics;
class QLineEdit;
class TPula;

// What the window shows about a pool while it is typed.
struct TPoolDescription
{
    QString count;       // "liczba recept", "????" for a refused pair
    QString kind;        // "rodzaj recepty"
    QString branch;      // "oddzial NFZ"
    QString category;    // "kategoria dostępności"
    QString contract;    // contract kind
    QString prefixText;  // on the prefix (2012 numbers)
    QString digit21Text; // on digit 21 (2012 numbers)
};

// The pool Start..Stop as the window describes it (validated silently).
TPoolDescription DescribePool(const QString &Start, const QString &Stop);
// A number typed without its check digit (19 or 21 characters once trimmed) with it;
// any other text trimmed.
QString CompleteNumber(const QString &text);
// Texts on a 2012 number's prefix ("02", "03", "07") and on its digit 21 ("5", "6", "8",
// "9"); empty for any other.
QString PrefixDescription(const QString &prefix);
QString Digit21Description(const QString &digit);
// The characters of the stop number the operator normally changes, counted from 1, for a
// start of the kind; (0, 0) for none.
std::pair<int, int> StopSelection(int kind);
// The serial part of a number in decimal; empty for an empty text.
QString SerialText(const QString &number);
// A text of lines (separated by "\n") laid out for a label width pixels wide: a line wider than
// that is broken between words into as few lines as fit, of widths as even as can be, so that
// no word is left on a line of its own. A word wider than width gets a line of its own.
QString BalancedLines(const QString &text, const QFontMetrics &metrics, int width);

class TFormAddPool : public QDialog, private Ui::TFormAddPool
{
    Q_OBJECT

public:
    explicit TFormAddPool(QWidget *parent = nullptr);

    QString StartText() const;
    QString StopText() const;
    QString Description() const;

    // Read-only display of a stored pool: only "&Anuluj" closes the window.
    void ShowPool(const TPula &Pool);

    // Handlers. EdStartingExit: edit is the number edit left (null: none, from ShowPool).
    void EdStartingExit(QLineEdit *edit);
    void EdEndingEnter();
    void BuildFromPrefix();
    void BOkClick();
    void mnuComputeCtrl1Click();
    void mnuComputeCtrl2Click();
    void mnuCopy1Click();
    void mnuCopy2Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ComputeCtrl(QLineEdit &edit);
    void CopySelection(const QLineEdit &edit);
    void CompleteEdit(QLineEdit &edit);
    // The popup menu of a number edit with its two items.
    void AddNumberMenu(QLineEdit &edit, const QString &name, QAction &compute, QAction &copy);
};
