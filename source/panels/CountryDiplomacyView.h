// The diplomacy tab of the country screen: the living countries in a list sortable five ways, the chosen country's
// government, wars, allies, ties and ideas, and the panel of the diplomatic actions the player may send it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Mouse.h"
#include "gui/GuiMemberCallback.h"
#include "panels/View.h"
#include "script/ObjectRef.h"

class CCountry;
class CCountryTag;
class CDiplomacyActionEntry;
class CDiplomacyCountryEntry;
class CDiplomaticAction;
class CFixedWindow;
class CDialog;
class CListBox;
class CUnit;
class CWarSubsidyAction;

class CCountryDiplomacyView : public CView
{
public:
	// The sort keys of the country list, as the five sort buttons carry them.
	enum ESortKey
	{
		SORT_NAME,
		SORT_PRESTIGE,
		SORT_NAVAL,
		SORT_LAND,
		SORT_RELATION,
		SORT_NONE
	};
	// Makes the dialog in which the player sets the amount and the months of new war subsidies.
	using SubsidyDialogMaker = std::function<std::unique_ptr<CDialog>(CViewContext&, const CWarSubsidyAction&, CView&)>;

	explicit CCountryDiplomacyView(CViewContext& context);
	~CCountryDiplomacyView() override;

	// Falls back to the player's country when none is selected or the selected one lost its last province.
	void Show() override;
	void Hide() override;
	// The daily refill: the fallback selection, the rows of the list (built by name the first time), the actions
	// and the information panel.
	void Refresh() override;
	// Every frame: the action panel and the rebuild of wars and allies when they changed.
	void Update() override;
	void BindControls() override;
	CTooltipInfo GetTooltip(const CGuiObject& element) override;
	void SelectPage(int page) override { (void)page; }

	// Shows the country; one that is missing or owns no province is ignored.
	void SelectCountry(const CCountry* country);
	// Lists the countries that own provinces sorted by the key; the same key twice in a row reverses the order.
	void SortCountryList(int key);
	void UpdateInfo();

	// The action panel.
	void UpdateActionList();
	void UpdateActionPanel();
	void OnSortClicked(CGuiObject* button);
	void OnFlagClicked(CGuiObject* element);
	void OnSend();
	void OnCancelAction();
	void OnUnitClicked(CGuiObject* element);
	// A row's click: a fresh copy of its action becomes the pending action, without an army.
	void SetPendingAction(const CDiplomaticAction& action);
	void SetSubsidyDialogMaker(SubsidyDialogMaker maker) { m_SubsidyDialogMaker = std::move(maker); }

	// The localisation key of the chance that a computer-run country accepts, from 0 to 100.
	static const char* GetChanceKey(int acceptance);

	const CCountry* GetSelectedCountry() const { return m_Selected; }
	const std::vector<const CCountry*>& GetCountryList() const { return m_CountryList; }
	int GetSortKey() const { return m_SortKey; }
	bool IsReversed() const { return m_Reversed; }
	const CDiplomaticAction* GetPendingAction() const { return m_PendingAction.get(); }
	const CUnit* GetPendingUnit() const;
	std::vector<CDiplomacyActionEntry*> GetActionEntries() const;
	// Each line without a colour code takes the colour of the last coded line before it (yellow when that line
	// holds yellow, else white).
	static std::vector<std::string> CarryStatusColours(const std::vector<std::string>& lines);
	// The country whose flag the element shows; null for none.
	static const CCountry* GetFlagCountry(const CGuiObject& element);
	// The relation of one country towards another divided by 1000, cut toward zero.
	static int WholeRelation(const CCountry& from, const CCountry& towards);

private:
	bool NeedsPlayerFallback() const;
	const CCountry* GetPlayer() const;
	CFixedWindow* FindWindow(const char* name) const;
	CFixedWindow* GetActionsWindow() const;
	CGuiObject* FindActionElement(const char* name) const;
	CListBox* FindList(const CFixedWindow* window, const char* name) const;
	void FillFlagList(const char* listName, const std::vector<const CCountry*>& countries);
	// The shown country's prestige and dominance, as its row shows them.
	void ShowSelectedFigures();
	// The heading of a flag list: its own text over flags, the text for none over an empty list.
	void ShowListLabel(const char* labelName, bool listed, const char* listedKey, const char* noneKey);
	void ShowStatusLines(CListBox& list, const std::string& text);
	void FillIdeaList();
	void UpdateCountryName();
	int GetCoalitionMark(const CCountry& country) const;
	bool HandOffPendingAction();
	// Where the actions window stands on the screen.
	SPoint GetActionsPosition() const;
	void UpdateChance();
	void UpdateActionFrame();
	void UpdateUnitChoice(const CCountry& owner, const CCountry& target, bool returning);
	bool IsExpeditionary() const;
	void ShowUnitChoice(bool shown);
	CTooltipInfo GetCountryNameTooltip() const;
	CTooltipInfo GetRelationTooltip(const CGuiObject& element) const;
	CTooltipInfo GetIdeaTooltip(const CGuiObject& element) const;
	CTooltipInfo GetUnitTooltip(const CGuiObject& element) const;
	CTooltipInfo GetActionTooltip(const CGuiObject& element) const;

	CGuiMemberCallback<CCountryDiplomacyView> m_SortCallback;
	CGuiMemberCallback<CCountryDiplomacyView> m_CancelCallback;
	CGuiMemberCallback<CCountryDiplomacyView> m_SendCallback;
	CGuiMemberCallback<CCountryDiplomacyView> m_UnitCallback;
	CGuiMemberCallback<CCountryDiplomacyView> m_FlagCallback;
	std::unique_ptr<CDiplomaticAction> m_PendingAction;
	const CCountry* m_Selected = nullptr;
	int m_CoalitionMark = 0;
	int m_EnemyMark = 0;
	// The chosen army by engine id: it may be gone at the next frame.
	CObjectRef m_PendingUnit;
	std::vector<const CCountry*> m_CountryList;
	// The idea vector's position of each row of the ideas list.
	std::vector<int> m_IdeaPositions;
	int m_SortKey = SORT_NONE;
	bool m_Reversed = false;
	SubsidyDialogMaker m_SubsidyDialogMaker;
};
