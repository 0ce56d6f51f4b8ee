// One battle of the war overview's list: where and when it was fought, who fought with how many, whether the
// player's side won it and what it did to the war score.
#pragma once

#include <string>

#include "core/Date.h"
#include "core/TooltipInfo.h"
#include "country/CountryTag.h"
#include "gui/WindowHandle.h"

class CBattleResult;
class CProvince;

class CWarOverviewBattleEntry : public CWindowHandle
{
public:
	// Fills the entry from the battle, seen from the attackers' side when playerAttacks, else the defenders'.
	CWarOverviewBattleEntry(CGuiManager& manager, CScene* parent, const CBattleResult& battle, bool playerAttacks);

	// The tooltip of one of the entry's elements, by its type name.
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

	bool IsLand() const { return m_Land; }
	bool IsWon() const { return m_Won; }
	const std::string& GetName() const { return m_Name; }
	int GetWarScoreChange() const { return m_WarScoreChange; }
	int GetAttackerTotal() const { return m_AttackerTotal; }
	int GetDefenderTotal() const { return m_DefenderTotal; }
	const CDate& GetDate() const { return m_Date; }

private:
	void Fill();

	bool m_Land = true;
	bool m_Won = false;
	std::string m_Name;
	int m_WarScoreChange = 0;
	int m_AttackerTotal = 0;
	int m_DefenderTotal = 0;
	CCountryTag m_AttackerTag;
	CCountryTag m_DefenderTag;
	const CProvince* m_Location = nullptr;
	CDate m_Date;
};
