/*
 * Tests the main form. Choosing a font in the font box appends its name to the memo. The start
 * button builds a report of every font in the box and hands it to the preview function installed
 * with SetPreview.
 */
#include "fontsampler/Form1.h"
#include "tests/support/QStringPrinter.h"

#include <QFontComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(Form1, NotesChosenFontsAndPreviewsEveryFontInTheBox)
{
    TForm1 form;
    auto *fontBox = form.findChild<QFontComboBox *>(QStringLiteral("FontBox"));
    auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    auto *start = form.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    ASSERT_TRUE(fontBox && memo && start);
    ASSERT_GE(fontBox->count(), 2);
    EXPECT_EQ(start->text(), QStringLiteral("start"));
    EXPECT_TRUE(memo->toPlainText().isEmpty());

    // An index other than the current one makes both changes take effect, and each change adds one
    // line to the memo, joined by a line feed.
    const int first = (fontBox->currentIndex() + 1) % fontBox->count(), second = fontBox->currentIndex();
    fontBox->setCurrentIndex(first);
    fontBox->setCurrentIndex(second);
    EXPECT_EQ(memo->toPlainText(), fontBox->itemText(first) + u'\n' + fontBox->itemText(second));

    QStringList previewed;
    int previews = 0;
    // The preview function clears its list on each call, so after the clicks it holds the last
    // report's fonts.
    form.SetPreview([&](QWidget *, const TFontSampleReport &report) {
        ++previews;
        previewed.clear();
        for (const TSamplePage &page : report.Pages())
            for (const TSampleLine &line : page.Lines)
                previewed << line.FontName;
    });
    // Two clicks must give two previews, each listing all fonts in box order.
    QTest::mouseClick(start, Qt::LeftButton);
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(previews, 2);
    QStringList listed;
    for (int i = 0; i < fontBox->count(); ++i)
        listed << fontBox->itemText(i);
    EXPECT_EQ(previewed, listed);
    EXPECT_EQ(memo->toPlainText().count(u'\n'), 1); // the button leaves the memo alone
}
