/*
 * Puts the save's name into the question; agreeing closes this dialog in either case, but the game
 * menu only when WriteSaveGame succeeds.
 */
#include "application/SaveConfirmDialog.h"

#include "application/GameMenu.h"
#include "rules/Localise.h"

CSaveConfirmDialog::CSaveConfirmDialog(CGameMenu& menu, CGuiManager& gui, std::string name)
	: CMenuDialog(gui, WINDOW_TYPE)
	, m_Menu(menu)
	, m_Name(std::move(name))
{
	SetTitle(Localise("CONFIRMSAVETITLE"));
	SetDescription(Localise1("CONFIRMSAVETEXT", "NAME", m_Name));
	Centre(gui);
}

void CSaveConfirmDialog::OnAgree()
{
	if (m_Menu.WriteSaveGame(m_Name))
		m_Menu.Dismiss();
	Close();
}
