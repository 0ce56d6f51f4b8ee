// The buildings page of the province panel: the buildings the player's country may raise in the province with
// their cost and time, greyed while they cannot be ordered, and a confirmation before the order.
#pragma once

#include <utility>
#include <vector>

#include "gui/GuiMemberCallback.h"
#include "panels/ProvinceSubView.h"

class CBuilding;
class CCountry;
class CGuiControl;
class CListBox;

class CBuildingsView : public CProvinceSubView
{
public:
	CBuildingsView(CProvinceView& panel, CFixedWindow* window);
	~CBuildingsView() override;

	// Lists every real building the player's country may build in the province, then updates.
	void SetProvince(int provinceId) override;
	// Each button is disabled while the province raises a building or the treasury is below its cost.
	void Update() override;
	CTooltipInfo GetTooltip(const CGuiObject& element) override;
	// A building's button: the confirmation joins the popups and the panel goes back to its information page.
	void OnBuildingButton(CGuiObject* button);

	// The list of buildings, over the area the sub-window "buildings" gives it; null without that area.
	CListBox* GetList() const { return m_List; }
	// The listed buildings' buttons with their building indexes, in list order.
	const std::vector<std::pair<CGuiControl*, int>>& GetEntries() const { return m_Entries; }

private:
	// A row for the building: its button carries the building's index.
	void AddEntry(const CBuilding& building, int index, const CCountry& country);
	const CBuilding* FindBuildingOf(const CGuiObject* button) const;
	bool CanOrder(const CBuilding& building, const CCountry& country) const;
	void ClickBack() { OnBackButton(); }

	CGuiMemberCallback<CBuildingsView> m_BackCallback;
	CGuiMemberCallback<CBuildingsView> m_BuildingCallback;
	std::vector<std::pair<CGuiControl*, int>> m_Entries;
	CListBox* m_List = nullptr;
};
