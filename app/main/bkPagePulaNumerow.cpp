/*
 * The profile page's methods all have empty bodies here: the page keeps only the shell and its
 * object name, and Editing always reports false.
 */
#include "app/main/bkPagePulaNumerow.h"

#include "app/main/bkMainShell.h"

TPagePulaNumerow::TPagePulaNumerow(IMainShell &shell, QWidget *parent) : QWidget(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("PPulaNumerow"));
}

TPagePulaNumerow::~TPagePulaNumerow() = default;

void TPagePulaNumerow::PrepareShow() {}
void TPagePulaNumerow::profilOnLeaveData() {}
void TPagePulaNumerow::profilOnEnterData() {}
bool TPagePulaNumerow::Editing() const { return false; }
void TPagePulaNumerow::CancelEdit() {}
void TPagePulaNumerow::DisableSave() {}
void TPagePulaNumerow::ShowFirstTab() {}
void TPagePulaNumerow::LoadProfileGrid() {}
void TPagePulaNumerow::LoadPoolGrid() {}
void TPagePulaNumerow::CloseGrids() {}
void TPagePulaNumerow::APulaPobierzXMZExecute() {}
