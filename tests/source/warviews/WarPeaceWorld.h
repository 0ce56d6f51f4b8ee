// The sample world at 1805.3.4 played by FRA in the Straits War (FRA, CAS and VAL attack GBR and HAL), with the war
// overview's and the peace view's interface read.
#pragma once

#include "BattleWorldFixture.h"

#include "country/Country.h"
#include "diplomacy/War.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"
#include "rules/BattleResult.h"

class CWarPeaceWorldFixture : public CBattleWorldFixture
{
protected:
	void SetUpWarWorld(bool pixels = false)
	{
		m_InterfaceFiles.insert(m_InterfaceFiles.end(), {"warpeace.gfx", "warpeace.gui"});
		SetUpBattleWorld(pixels);
		if (HasFatalFailure() || IsSkipped())
			return;
		ASSERT_NE(StraitsWar(), nullptr);
	}

	CWar* StraitsWar() { return Tag("FRA").GetCountry()->GetWarWith(Tag("GBR")); }

	void PlayAs(const char* letters) { CGameState::GetInstance()->SetPlayerTag(Tag(letters)); }

	// A battle of the war in the province, its result "win" for the attackers when attackersWon.
	void AddBattle(const char* name, int province, bool attackersWon, int score)
	{
		auto battle = std::make_unique<CBattleResult>();
		battle->SetName(name);
		battle->SetLocation(&Province(province));
		battle->SetResult(attackersWon);
		battle->SetScore(CFixedPoint(score));
		battle->GetAttacker().SetCountry(Tag("FRA"));
		battle->GetDefender().SetCountry(Tag("GBR"));
		battle->SetDate(CGameState::GetInstance()->GetDate());
		StraitsWar()->AddBattle(std::move(battle));
	}

	// The windows of the list box's rows, in list order.
	static std::vector<CFixedWindow*> RowsOf(const CFixedWindow& window, const char* listName)
	{
		std::vector<CFixedWindow*> rows;
		if (const auto* list = dynamic_cast<const CListBox*>(FindElement(window, listName)))
			for (CWindowHandle* row : list->GetRows())
				rows.push_back(row->GetWindow());
		return rows;
	}
};
