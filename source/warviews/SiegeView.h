// The siege view: the besieged province's fortress, depot and port, the siege's progress and breach, both
// commanders, their attrition and morale, the troops of each side, and the button that storms the fortress when
// nothing blocks it. It keeps the province and finds its siege at every use, so a siege that ended gives nothing.
#pragma once

#include <string>

#include "core/TooltipInfo.h"
#include "gui/GuiMemberCallback.h"
#include "warviews/BattleWindowView.h"

class CGuiObject;
class CLeader;
class CProvince;
class CSiege;

class CSiegeView : public CBattleWindowView
{
public:
	// Makes the hidden "siege" window and connects its two buttons.
	explicit CSiegeView(CViewContext& context);

	// The province whose siege the view shows from now on; the title and the fields are filled.
	void SetProvince(int provinceId);
	int GetProvinceId() const { return m_ProvinceId; }
	// Every frame while shown; false when the window should close: the siege is over, or the player closed it
	// (which also clears the selection).
	bool Update();
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

	// The siege of the shown province now; null once it has no siege with besiegers.
	CSiege* GetSiege() const;
	// What keeps the local player from storming the fortress (the siege's bits); 0 when nothing does.
	int GetAssaultBlockers() const;
	// The assault button's click: the player's first besieging unit storms the walls.
	void OnAssault();

private:
	// Scope, the two buttons connected.
	void OnWindowCreated() override;
	void Refill() override { Refresh(); }
	void Refresh();
	void UpdateFields(const CSiege& siege);
	void UpdateTroops(const CSiege& siege, const CProvince& province);
	void OnClose() { m_CloseRequested = true; }
	// The commanders shown: the besiegers' commander, the commander of the defending army; null for none.
	static const CLeader* AttackerLeader(const CSiege& siege);
	static const CLeader* DefenderLeader(const CProvince& province);
	std::string AssaultText(const CSiege& siege) const;
	std::string SiegeTownText(const CSiege& siege) const;
	std::string SiegeTownDescription(const CSiege& siege) const;

	int m_ProvinceId = 0;
	bool m_CloseRequested = false;
	CGuiMemberCallback<CSiegeView> m_AssaultCallback;
	CGuiMemberCallback<CSiegeView> m_CloseCallback;
};
