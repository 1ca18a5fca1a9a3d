/*
 * The settings page's methods all have empty bodies here; it keeps the shell and its object name,
 * and Editing always returns false.
 */
#include "app/main/bkPageUstawienia.h"

#include "app/main/bkMainShell.h"

TPageUstawienia::TPageUstawienia(IMainShell &shell, QWidget *parent) : QWidget(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("PUstawienia"));
}

TPageUstawienia::~TPageUstawienia() = default;

void TPageUstawienia::PrepareShow() {}
void TPageUstawienia::ustawOnLeaveData() {}
void TPageUstawienia::ustawOnEnterData() {}
bool TPageUstawienia::Editing() const { return false; }
void TPageUstawienia::CancelEdit() {}
void TPageUstawienia::DisableSave() {}
void TPageUstawienia::CloseSchemeGrid() {}
