#pragma once

// The start page: the program title, a short description and five links to the main functions,
// each with a description shown while the mouse is over it. The main window connects the links'
// clicks (found by their names) to its handlers.

#include "ui_bkPageAbout.h"

#include <QWidget>

#include <array>

class QLabel;
class TLinkLabel;

class TPageAbout : public QWidget, private Ui::TPageAbout
{
    Q_OBJECT

public:
    explicit TPageAbout(QWidget *parent = nullptr);

    // The title at the top of the page.
    void SetTitle(const QString &title);

    // The mouse over a link: the link underlined and only its description shown.
    void LWczytajMouseEnter(TLinkLabel *link);
    // The mouse leaving a link: no underline, no description.
    void LWczytajMouseLeave(TLinkLabel *link);

private:
    std::array<QLabel *, 5> Memos() const;
};
