#pragma once

// The start page: the program title, a short description and five links to the main functions,
// each with a description shown while the mouse is over it.

#include <QWidget>

#include <array>

class QLabel;
class TLinkLabel;

class TPageAbout : public QWidget
{
    Q_OBJECT

public:
    explicit TPageAbout(QWidget *parent = nullptr);

    QLabel *LabelBralkorPro;
    QLabel *MemoAbout1;
    QLabel *MemoAbout2;
    TLinkLabel *LWczytaj;
    TLinkLabel *LDrukowanie;
    TLinkLabel *LProfile;
    TLinkLabel *LSchematy;
    TLinkLabel *LPomoc;
    QLabel *MWczytaj;
    QLabel *MDrukowanie;
    QLabel *MProfile;
    QLabel *MSchematy;
    QLabel *MPomoc;

    // The mouse over a link: the link underlined and only its description shown.
    void LWczytajMouseEnter(TLinkLabel *link);
    // The mouse leaving a link: no underline, no description.
    void LWczytajMouseLeave(TLinkLabel *link);

private:
    std::array<QLabel *, 5> Memos() const;
};
