/*
 * Fills the list of terms for the chosen category and carries the player's choices of provinces,
 * money and order. A tab click goes through OnTab, which rebuilds the entries from what the offer
 * says is possible and then sorts them. The entries live both in m_Entries and in the list box,
 * which owns them, so the two have to be changed together. After the provinces in the offer
 * change, the locks, the ticks and the category icons must be refreshed, because each is derived
 * from the offer and none follows it by itself.
 */
#include "warviews/PeaceView.h"

#include <algorithm>

#include "application/Idler.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "diplomacy/War.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiControl.h"
#include "gui/Icon.h"
#include "gui/ListBox.h"
#include "map/Province.h"
#include "panels/ViewHelpers.h"
#include "script/Keywords.h"
#include "warviews/PeaceEntry.h"
#include "warviews/PeaceViewRules.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	struct SPeaceCategory
	{
		const char* button;
		const char* icon;
		int term;
	};
	// The index is the category number used throughout the view, so the order of the rows must
	// match CATEGORY_OTHER and the numbers in GetCandidates. The term is read from here for
	// categories 1 to 3; the provinces and the other terms name theirs when their entries are
	// added.
	constexpr SPeaceCategory PEACE_CATEGORIES[CPeaceView::CATEGORY_COUNT] = {
		{"secede_provinces", "peace_icon_cede", KEYWORD_PO_DEMAND_PROVINCES},
		{"cancel_vassals", "peace_icon_cancelvassal", KEYWORD_PO_RELEASE_VASSALS},
		{"annul_treaties", "peace_icon_annultreaty", KEYWORD_PO_ANNUL_TREATIES},
		{"release_nations", "peace_icon_releasenation", KEYWORD_PO_RELEASE_ANNEXED},
		{"treaties", "peace_icon_treaties", KEYWORD_PO_CONCEDE_DEFEAT}};
	// Indexed by ESortKey, so the order must follow that enum.
	const char* const PEACE_SORT_BUTTONS[] = {"sort_text", "sort_cost", "sort_prestige"};

	// The comparison must stay strict, as std::sort requires; entries with equal values may come
	// out in either order.
	bool PeaceEntryLess(const CPeaceEntry* a, const CPeaceEntry* b, int key)
	{
		switch (key)
		{
		case CPeaceView::SORT_COST:
			return a->GetCost() < b->GetCost();
		case CPeaceView::SORT_PRESTIGE:
			return a->GetPrestige() < b->GetPrestige();
		default:
			return a->GetText() < b->GetText();
		}
	}

	// The list is looked up on every use and not stored, so no pointer to it can outlive a rebuilt
	// window.
	CListBox* PeaceList(const CFixedWindow* window)
	{
		return window != nullptr ? dynamic_cast<CListBox*>(FindElement(*window, "peace_list")) : nullptr;
	}
}

CGuiObject* CPeaceView::GetCategoryButton(int category) const
{
	if (m_PeaceWindow == nullptr || category < 0 || category >= CATEGORY_COUNT)
		return nullptr;
	return FindElement(*m_PeaceWindow, PEACE_CATEGORIES[category].button);
}

// Compares the element itself with the five buttons, so null and any other element give -1.
int CPeaceView::GetCategoryOf(const CGuiObject* element) const
{
	for (int category = 0; category < CATEGORY_COUNT; ++category)
		if (element != nullptr && element == GetCategoryButton(category))
			return category;
	return -1;
}

std::vector<int> CPeaceView::GetDemandableProvinces()
{
	std::vector<int> provinces;
	m_Offer.GetDemandableProvinces(GetPlayer(), m_Opponent, provinces);
	return provinces;
}

// Categories 0 and 4 have no candidate countries and give an empty list.
std::vector<CCountryTag> CPeaceView::GetCandidates(int category)
{
	std::vector<CCountryTag> countries;
	if (category == 1)
		m_Offer.GetReleasableVassals(GetPlayer(), m_Opponent, countries);
	else if (category == 2)
		m_Offer.GetAnnullableTreaties(GetPlayer(), m_Opponent, countries);
	else if (category == 3)
		m_Offer.GetReleasableCountries(GetPlayer(), m_Opponent, countries);
	return countries;
}

// Icon frame 3 marks a category with nothing to choose and 1 one that has candidates;
// UpdateTermIcons later raises 1 to 2 for terms held.
void CPeaceView::UpdateTabButtons()
{
	if (m_PeaceWindow == nullptr)
		return;
	SetButtonEnabled(FindElement(*m_PeaceWindow, "inccash"), true);
	SetButtonEnabled(FindElement(*m_PeaceWindow, "deccash"), true);
	for (int category : {0, 3, 1, 2})
	{
		const bool empty = category == 0 ? GetDemandableProvinces().empty() : GetCandidates(category).empty();
		SetIconFrame(FindElement(*m_PeaceWindow, PEACE_CATEGORIES[category].icon), empty ? 3 : 1);
		SetButtonEnabled(GetCategoryButton(category), !empty);
	}
	// The other terms stay enabled because FillOtherTerms has a concession to list in every case.
	SetIconFrame(FindElement(*m_PeaceWindow, PEACE_CATEGORIES[CATEGORY_OTHER].icon), 1);
	SetButtonEnabled(GetCategoryButton(CATEGORY_OTHER), true);
}

void CPeaceView::OnTab(CGuiObject* element)
{
	const int category = GetCategoryOf(element);
	// A second click on the current tab changes nothing, which is why EnterTerms clears the
	// selection before it calls this.
	if (category < 0 || element == m_SelectedCategory)
		return;
	m_SelectedCategory = element;
	for (int other = 0; other < CATEGORY_COUNT; ++other)
		if (auto* button = dynamic_cast<CGuiButton*>(GetCategoryButton(other)))
			button->SetFrame(other == category ? 2 : 1);
	FillList(category);
	SortList();
}

void CPeaceView::ClearList()
{
	// The pointers go before the list deletes the entries they refer to.
	m_Entries.clear();
	if (CListBox* list = PeaceList(m_PeaceWindow))
		list->DeleteAllItems();
}

// The entry passes to the list box. Without one nobody would own it, so it is taken out of
// m_Entries and deleted at once.
void CPeaceView::AddEntry(const CProvince* province, const CCountryTag& country, int term)
{
	auto* entry = new CPeaceEntry(*this, province, country, term);
	entry->Fill();
	m_Entries.push_back(entry);
	if (CListBox* list = PeaceList(m_PeaceWindow))
		list->AddItem(entry, false);
	else
	{
		m_Entries.pop_back();
		delete entry;
	}
}

void CPeaceView::FillList(int category)
{
	ClearList();
	if (category == 0)
	{
		for (int id : GetDemandableProvinces())
		{
			const CProvince* province = CGameState::GetInstance()->FindProvince(id);
			// Demandable provinces without a city get no row, nor do those with a core of a nation
			// the offer already releases.
			if (province != nullptr && province->IsCity() && IsPeaceProvinceOffered(m_Offer, *province))
				AddEntry(province, CCountryTag(), KEYWORD_PO_DEMAND_PROVINCES);
		}
		// The locks are set by walking m_Entries, so all rows must have been added first.
		UpdateProvinceLocks();
	}
	else if (category == CATEGORY_OTHER)
		FillOtherTerms();
	else
		for (const CCountryTag& country : GetCandidates(category))
			AddEntry(nullptr, country, PEACE_CATEGORIES[category].term);
	if (CListBox* list = PeaceList(m_PeaceWindow))
		list->Refresh();
}

void CPeaceView::FillOtherTerms()
{
	AddEntry(nullptr, m_Opponent, KEYWORD_PO_CONCEDE_DEFEAT);
	if (m_DemandMode && IsFreeCountry(m_Opponent))
		AddEntry(nullptr, m_Opponent, KEYWORD_PO_BECOME_VASSAL);
	const CWar* war = GetWar();
	if (war == nullptr || !war->IsIndependenceWar())
		return;
	// Between the two original parties the choice depends on the direction. The attacker demands
	// independence or offers to become a vassal; the defender can offer independence, and his
	// demand for a vassal is covered by the entry above. Others in the war get no extra term.
	if (war->GetOriginalAttacker().GetIndex() == GetPlayer().GetIndex())
		AddEntry(nullptr, m_Opponent, m_DemandMode ? KEYWORD_PO_INDEPENDENCE : KEYWORD_PO_BECOME_VASSAL);
	else if (war->GetOriginalDefender().GetIndex() == GetPlayer().GetIndex() && !m_DemandMode)
		AddEntry(nullptr, m_Opponent, KEYWORD_PO_INDEPENDENCE);
}

// Has to run after each change to the demanded provinces, as one choice can lock or free other
// rows. Under the other tabs no entry matches and nothing happens.
void CPeaceView::UpdateProvinceLocks()
{
	for (CPeaceEntry* entry : m_Entries)
	{
		if (entry->GetTerm() != KEYWORD_PO_DEMAND_PROVINCES || entry->GetProvince() == nullptr)
			continue;
		if (IsPeaceProvinceLocked(m_Offer, *entry->GetProvince()))
			entry->Lock();
		else
			entry->Unlock();
	}
}

void CPeaceView::ApplyIndependenceWarRule()
{
	const CWar* war = GetWar();
	if (war == nullptr || !war->IsIndependenceWar())
	{
		m_Offer.SetVassalizationDiscount(false);
		return;
	}
	const bool attacker = war->GetOriginalAttacker().GetIndex() == GetPlayer().GetIndex();
	const bool defender = war->GetOriginalDefender().GetIndex() == GetPlayer().GetIndex();
	// Mirrors the choices in FillOtherTerms. An attacker who offers, or a defender who demands, is
	// settling for vassalage, which is put into the offer with its discount. The two opposite
	// cases set independence, and a player who is neither original party gets neither.
	const bool forced = (attacker && !m_DemandMode) || (defender && m_DemandMode);
	if (forced)
		m_Offer.SetVassal(true);
	m_Offer.SetVassalizationDiscount(forced);
	m_Offer.SetIndependence((attacker && m_DemandMode) || (defender && !m_DemandMode));
}

void CPeaceView::UpdateTermIcons()
{
	if (m_PeaceWindow == nullptr)
		return;
	// The order must match PEACE_CATEGORIES, since both are read with the same index.
	const bool held[CATEGORY_COUNT] = {!m_Offer.GetProvinces().empty(), !m_Offer.GetReleasedVassals().empty(),
		!m_Offer.GetAnnulledTreaties().empty(), !m_Offer.GetReleasedCountries().empty(), m_Offer.IsConcede() || m_Offer.IsVassal()};
	for (int category = 0; category < CATEGORY_COUNT; ++category)
	{
		const auto* icon = dynamic_cast<const CIcon*>(FindElement(*m_PeaceWindow, PEACE_CATEGORIES[category].icon));
		// Frame 3 is left alone: it says that the category has no candidates, which
		// UpdateTabButtons decides.
		if (icon != nullptr && icon->GetFrame() != 3)
			SetIconFrame(FindElement(*m_PeaceWindow, PEACE_CATEGORIES[category].icon), held[category] ? 2 : 1);
	}
}

void CPeaceView::OnSort(CGuiObject* element)
{
	const std::string name = element != nullptr ? element->GetTypeName() : std::string();
	for (int key = SORT_TEXT; key <= SORT_PRESTIGE; ++key)
		if (name == PEACE_SORT_BUTTONS[key])
		{
			// Only a second click on the same column turns the order round; a new column keeps the
			// current direction.
			if (key == m_SortKey)
				m_SortAscending = !m_SortAscending;
			m_SortKey = key;
		}
	SortList();
}

void CPeaceView::SortList()
{
	std::sort(m_Entries.begin(), m_Entries.end(), [this](const CPeaceEntry* a, const CPeaceEntry* b) { return PeaceEntryLess(a, b, m_SortKey); });
	if (!m_SortAscending)
		ReversePointerVector(m_Entries);
	CListBox* list = PeaceList(m_PeaceWindow);
	if (list == nullptr)
		return;
	// The entries are taken out without being deleted, because the same objects are added back in
	// the new order and m_Entries still points to them.
	list->RemoveAllItems();
	for (CPeaceEntry* entry : m_Entries)
		list->AddItem(entry, false);
	list->Refresh();
}

void CPeaceView::ChangeMoney(int amount)
{
	// Lowering the sum does not depend on what the payer has, so the treasury is not looked at.
	if (amount < 0)
	{
		m_Offer.SetTreasury(m_Offer.GetTreasury() + amount);
		return;
	}
	const CCountryTag payer = GetGiver();
	const CCountry* country = payer.IsValid() ? payer.GetCountry() : nullptr;
	const int limit = country != nullptr ? country->GetTreasury().GetRaw() / 1000 : 0;
	// The sum stops at the payer's whole units: 50 plus 100 with a treasury of 110 gives 110. If
	// the treasury has since fallen below the sum on offer, an increase brings it down to the
	// treasury, and without a paying country the limit is 0.
	m_Offer.SetTreasury(std::min(m_Offer.GetTreasury() + amount, limit));
}

void CPeaceView::ToggleProvince(const CProvince* province)
{
	if (province == nullptr)
		return;
	const std::vector<int> demandable = GetDemandableProvinces();
	// A map click passes the same lock and release rules as the list, so it cannot put in a
	// province that the capital rule forbids.
	if (std::find(demandable.begin(), demandable.end(), province->GetId()) == demandable.end() ||
		IsPeaceProvinceLocked(m_Offer, *province) || !IsPeaceProvinceOffered(m_Offer, *province))
		return;
	if (m_Offer.HasProvince(province->GetId()))
		m_Offer.RemoveProvince(province->GetId());
	else
		m_Offer.AddProvince(province->GetId());
	// One toggle can lock or free other provinces, so every row is brought up to date and not just
	// the clicked one.
	UpdateProvinceLocks();
	for (CPeaceEntry* entry : m_Entries)
		entry->UpdateCheck();
	m_Context.SetPeaceMapMode(true);
	UpdateTermIcons();
}

void CPeaceView::ShowOfferOnMap(int provinceId)
{
	m_Context.SetPeaceMapMode(true);
	UpdateTermIcons();
	// An id of 0 or less refreshes the map and the icons but leaves the camera where it is.
	if (const CProvince* province = provinceId > 0 ? CGameState::GetInstance()->FindProvince(provinceId) : nullptr)
		m_Context.GetState().CenterCameraOn(*province);
}

void CPeaceView::OnReset()
{
	// Empties the offer for the same opponent; entering the terms again then restores what an
	// independence war forces into it and rebuilds the list.
	SetOpponent(m_Opponent);
	EnterTerms(m_DemandMode);
}
