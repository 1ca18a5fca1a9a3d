#pragma once

// The print page shown on a queue of a private print scheduler, one blank to a position, two to a
// sheet, no title sheets: every number of a run then stands once on one page.

#include "app/print/bkPageWydrukSeryjny.h"
#include "platform/settings/IniFile.h"
#include "tests/support/FakeShell.h"
#include "tests/support/PrintRoadFixture.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

struct QueuePage
{
    QueuePage(FakeShell &shell, const QString &queue) : page(shell)
    {
        page.resize(1000, 760);
        page.CreatePreview();
        page.show();
        page.PageShown();
        Choose(queue);
        page.findChild<QCheckBox *>(QStringLiteral("CBTytul"))->click();
        page.findChild<QCheckBox *>(QStringLiteral("CBRozmAuto"))->click();
        page.findChild<QSpinBox *>(QStringLiteral("EdRozmLiczba"))->setValue(2);
    }
    void Choose(const QString &printer)
    {
        auto *printers = page.findChild<QComboBox *>(QStringLiteral("CBNazwaDrukarki"));
        printers->setCurrentIndex(printers->findText(printer));
        page.CBNazwaDrukarkiChange();
    }
    QString Shown() const { return page.findChild<QComboBox *>(QStringLiteral("CBNazwaDrukarki"))->currentText(); }
    // A run whose blanks the printer's strips cut asks first: printed as laid out.
    void AnswerPrintableArea(ScriptedDialogs &dialogs)
    {
        if (page.findChild<QLabel *>(QStringLiteral("LPozaObszarem"))->isVisibleTo(&page))
            dialogs.Answer(mbYes);
    }
    void PrintFirstRow(ScriptedDialogs &dialogs)
    {
        page.GSpecPulaCellClick(0, colWybor);
        ASSERT_EQ(page.Grid().SelectedCount(), 1);
        AnswerPrintableArea(dialogs);
        dialogs.AnswerDialog(QStringLiteral("FormDrukowanie"));
        dialogs.Answer(mbYes);
        page.findChild<QPushButton *>(QStringLiteral("BRozmDrukuj"))->click();
    }
    // The properties window through the page's button, answered by step.
    void ShowProperties(ScriptedDialogs &dialogs, ScriptedDialogs::DialogStep step)
    {
        dialogs.AnswerDialog(QStringLiteral("PrinterProperties"), std::move(step));
        page.findChild<QPushButton *>(QStringLiteral("BWlasciwosci"))->click();
    }
    TPageWydrukSeryjny page;
};

// A run through the page on the private scheduler: its queue, a database numbering per position
// with no waste question, the scripted dialogs and a shell for the page.
class CupsRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!cups.Problem().isEmpty())
            GTEST_SKIP() << "no private CUPS scheduler: " << cups.Problem().toStdString();
        db.SetNumberingSetting(1);
        TIniFile().WriteInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), 100);
    }

    PrivateCups cups;
    PrintRoadFixture db;
    ScriptedDialogs::Guard dialogs = ScriptedDialogs::Install();
    FakeShell shell;
};
