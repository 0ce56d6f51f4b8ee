// The peace view: where the player ends a war with one opponent. The first step shows how the war stands and
// offers annexation, a demand, an offer or a white peace; the second composes the terms category by category,
// shows their cost, prestige and the likely answer, and sends them as a "requestpeace" diplomatic action.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/TooltipInfo.h"
#include "country/CountryTag.h"
#include "diplomacy/PeaceOffer.h"
#include "gui/FileReloadListener.h"
#include "gui/GuiMemberCallback.h"

class CCountry;
class CFixedWindow;
class CGuiObject;
class CListBox;
class CPeaceEntry;
class CProvince;
class CRequestPeaceAction;
class CViewContext;
class CWar;

class CPeaceView : public CFileReloadListener
{
public:
	// The term categories: provinces, vassals, treaties, nations to release, the other terms.
	static constexpr int CATEGORY_COUNT = 5;
	static constexpr int CATEGORY_OTHER = 4;
	// Sort keys of the term list.
	enum ESortKey
	{
		SORT_TEXT = 0,
		SORT_COST = 1,
		SORT_PRESTIGE = 2,
	};

	explicit CPeaceView(CViewContext& context);
	~CPeaceView() override;

	// The opponent, with an empty offer; nothing is shown or hidden.
	void SetOpponent(const CCountryTag& opponent);
	// The first step.
	void Open();
	void Close();
	bool IsOpen() const { return m_Open; }
	bool OnReload() override;

	// Every frame while open: participants, description, money, cost, war score, the answer and the buttons.
	void Update();
	// A left click on the map while open, with the province under the mouse (null for none).
	void ToggleProvince(const CProvince* province);
	// Colours the peace map mode's layer (true: 3-byte records, false: 4-byte records) of count records.
	void ColorMap(std::uint8_t* colours, std::size_t count, bool layer);
	CTooltipInfo GetTooltip(const CGuiObject& element) const;

	// The steps and the buttons.
	void OnDemand() { EnterTerms(true); }
	void OnOffer() { EnterTerms(false); }
	void OnCancel();
	void OnBack();
	void OnTab(CGuiObject* element);
	void OnSort(CGuiObject* element);
	void OnReset();
	void OnIncreaseMoney(CGuiObject* element) { ChangeMoney(25); (void)element; }
	void OnIncreaseMoneyMore(CGuiObject* element) { ChangeMoney(100); (void)element; }
	void OnDecreaseMoney(CGuiObject* element) { ChangeMoney(-25); (void)element; }
	void OnDecreaseMoneyMore(CGuiObject* element) { ChangeMoney(-100); (void)element; }
	void OnSend();
	void OnAnnex();
	void OnWhitePeace();

	// What the terms and the entries ask of the view.
	void UpdateTabButtons();
	void UpdateTermIcons();
	void UpdateProvinceLocks();
	void ApplyIndependenceWarRule();
	void SortList();
	// The action the view sends: from the player to the opponent with the offer as it stands.
	std::unique_ptr<CRequestPeaceAction> MakeAction() const;
	// Posts the action's command and closes the view.
	void SendOffer();
	// The view closes and the map shows the game again.
	void ReturnToMap();
	// The map mode 20 shows the offer; the map looks at the province.
	void ShowOfferOnMap(int provinceId);

	CPeaceOffer& GetOffer() { return m_Offer; }
	const CCountryTag& GetOpponent() const { return m_Opponent; }
	const CCountryTag& GetPlayer() const;
	// The receiving country (the player in a demand, the opponent in an offer) and the giving one.
	CCountryTag GetReceiver() const;
	CCountryTag GetGiver() const;
	CWar* GetWar() const;
	bool IsDemandMode() const { return m_DemandMode; }
	CViewContext& GetContext() const { return m_Context; }
	CFixedWindow* GetPrePeaceWindow() const { return m_PrePeaceWindow; }
	CFixedWindow* GetPeaceWindow() const { return m_PeaceWindow; }
	const CGuiObject* GetSelectedCategory() const { return m_SelectedCategory; }
	const std::vector<CPeaceEntry*>& GetEntries() const { return m_Entries; }
	int GetSortKey() const { return m_SortKey; }
	bool IsSortAscending() const { return m_SortAscending; }
	// The category of a category button; -1 for another element.
	int GetCategoryOf(const CGuiObject* element) const;
	CGuiObject* GetCategoryButton(int category) const;

private:
	void Build();
	void ReleaseWindows();
	void BindPeaceWindow();
	void BindPrePeaceWindow();
	void ShowSituation(const CWar& war);
	void EnterTerms(bool demand);
	void ChangeMoney(int amount);
	// The candidates of categories 0 to 3, player as actor and opponent as recipient.
	std::vector<int> GetDemandableProvinces();
	std::vector<CCountryTag> GetCandidates(int category);
	void FillList(int category);
	void FillOtherTerms();
	void AddEntry(const CProvince* province, const CCountryTag& country, int term);
	void ClearList();
	// A demanded province that no giving country owns any more leaves the offer, and its entry is unticked.
	void DropProvincesNotGiven();
	void ShowDescription();
	void UpdateAcceptance();
	void UpdateButtons();
	std::string GetAnnexTooltip() const;

	CViewContext& m_Context;
	CCountryTag m_Opponent;
	CFixedWindow* m_PrePeaceWindow = nullptr;
	CFixedWindow* m_PeaceWindow = nullptr;
	bool m_Open = false;
	CPeaceOffer m_Offer;
	int m_LastEstimatedCost = -1000;
	int m_SortKey = SORT_TEXT;
	bool m_SortAscending = true;
	CGuiObject* m_SelectedCategory = nullptr;
	bool m_DemandMode = false;
	std::string m_LastDescription;
	// The entries of the list, in list order; the list box owns them.
	std::vector<CPeaceEntry*> m_Entries;
	CGuiMemberCallback<CPeaceView> m_ResetCallback;
	CGuiMemberCallback<CPeaceView> m_SortCallback;
	CGuiMemberCallback<CPeaceView> m_CategoryCallback;
	CGuiMemberCallback<CPeaceView> m_SendCallback;
	CGuiMemberCallback<CPeaceView> m_BackCallback;
	CGuiMemberCallback<CPeaceView> m_CancelCallback;
	CGuiMemberCallback<CPeaceView> m_IncreaseMoneyCallback;
	CGuiMemberCallback<CPeaceView> m_DecreaseMoneyCallback;
	CGuiMemberCallback<CPeaceView> m_DemandCallback;
	CGuiMemberCallback<CPeaceView> m_OfferCallback;
	CGuiMemberCallback<CPeaceView> m_WhitePeaceCallback;
	CGuiMemberCallback<CPeaceView> m_AnnexCallback;
};
