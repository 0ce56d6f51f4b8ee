// The overview tab's lists: the modifier box, the land and naval dominance provinces with their sorting, and the
// decisions.

#include "panels/CountryOverviewView.h"

#include "core/FixedPoint.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "effects/Decision.h"
#include "effects/DecisionDatabase.h"
#include "gamestate/GameState.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/ListBox.h"
#include "gui/OverlappingElementsBox.h"
#include "gui/Scrollbar.h"
#include "panels/DecisionEntry.h"
#include "panels/DominanceProvinceEntry.h"
#include "panels/OverviewModifierEntry.h"
#include "panels/ViewHelpers.h"
#include "rules/TimedModifier.h"
#include "rules/TriggeredModifier.h"

#include <algorithm>
#include <deque>

namespace
{
	// The scroll position of the list, or -1 without a scrollbar.
	float OverviewScrollOf(const CListBox& list)
	{
		return list.GetScrollbar() != nullptr ? list.GetScrollbar()->GetValue() : -1.0f;
	}

	// A value of -1 comes from a list that had no scrollbar when it was saved, so there is nothing
	// to restore.
	void RestoreOverviewScroll(CListBox& list, float value)
	{
		if (value > -1.0f && list.GetScrollbar() != nullptr)
			list.GetScrollbar()->SetValue(value, true, true);
	}
}

// The dominance entries are plain pointers owned by this view, not by the list boxes, so they have
// to be deleted here.
CCountryOverviewView::~CCountryOverviewView()
{
	DeleteEntries(LandList());
	DeleteEntries(NavalList());
}

CListBox* CCountryOverviewView::FindList(const char* name) const
{
	// Any name but that of the decisions list is looked up in the dominance window.
	const CFixedWindow* window = std::string(name) == "decisions_listbox" ? m_DecisionsWindow : m_DominanceWindow;
	return window != nullptr ? dynamic_cast<CListBox*>(FindElement(*window, name)) : nullptr;
}

// Uses m_MainWindow without a test, so the caller must have checked it, as Refresh does.
void CCountryOverviewView::FillModifiersBox(const CCountry& country)
{
	auto* box = dynamic_cast<COverlappingElementsBox*>(FindElement(*m_MainWindow, "modifiers_box"));
	if (box == nullptr)
		return;
	// Hidden while its entries are replaced, and laid out once after the last one is added.
	box->Hide();
	box->DeleteAllEntries();
	const auto add = [&](const CNamedModifier* modifier) {
		if (modifier != nullptr)
			box->AddEntry(new COverviewModifierEntry(GetContext(), *modifier), false);
	};
	for (const CTriggeredModifier* modifier : country.GetTriggeredModifiers())
		add(modifier);
	for (const CTimedModifier& timed : country.GetTimedModifiers())
		add(timed.GetModifier());
	box->Layout();
	box->Show();
}

// The list is passed as const, yet its members refer to fields of the view, so clearing the
// entries here changes the view itself.
void CCountryOverviewView::DeleteEntries(const SDominanceList& list)
{
	// The list box must let go of the entries before they are deleted.
	if (list.shownIn != nullptr)
		list.shownIn->RemoveAllItems();
	for (CDominanceProvinceEntry* entry : list.entries)
		delete entry;
	list.entries.clear();
}

void CCountryOverviewView::FillDominanceLists(const CCountry& country)
{
	FillDominanceList(LandList(), country.GetLandDominance(), country.GetLandDominanceObjectives());
	FillDominanceList(NavalList(), country.GetNavalDominance(), country.GetNavalDominanceObjectives());
}

void CCountryOverviewView::FillDominanceList(const SDominanceList& list, CFixedPoint share, const std::vector<int>& provinces)
{
	if (m_DominanceWindow == nullptr)
		return;
	// The share is a fraction: 0.25 is shown as 25 percent.
	SetElementText(FindElement(*m_DominanceWindow, list.valueName), FixedPointToDisplayString(share * CFixedPoint(100), 2) + "%");
	// Runs before shownIn is replaced, so that the old entries are taken out of the list box they
	// were shown in.
	DeleteEntries(list);
	list.shownIn = FindList(list.listName);
	if (list.shownIn != nullptr)
		list.shownIn->RemoveAllItems();
	for (int id : provinces)
	{
		const CProvince* province = CGameState::GetInstance()->GetProvince(id);
		if (province == nullptr)
			continue;
		auto* entry = new CDominanceProvinceEntry(GetContext());
		list.entries.push_back(entry);
		entry->SetProvince(*province);
	}
	// Sorts directly and not through SortStep, which would reverse the list when given the key
	// already set. A refill therefore comes back in ascending order even if the player had
	// reversed it.
	SortEntries(list.entries, list.sortKey);
	ShowList(list);
}

// Choosing the current key again flips the order and keeps the key; a new key sorts ascending and
// is remembered for later refills.
void CCountryOverviewView::SortStep(const SDominanceList& list, int key)
{
	if (key == list.sortKey)
	{
		ReversePointerVector(list.entries);
		return;
	}
	SortEntries(list.entries, key);
	list.sortKey = key;
}

void CCountryOverviewView::SortEntries(std::vector<CDominanceProvinceEntry*>& entries, int key)
{
	// Key 0, no choice yet, sorts by name as well. An unknown key leaves the order as it is.
	if (key == 0 || key == SORT_BY_NAME)
		std::sort(entries.begin(), entries.end(), CompareProvinceEntriesByName);
	else if (key == SORT_BY_CONTROLLER)
		std::sort(entries.begin(), entries.end(), CompareProvinceEntriesByController);
}

void CCountryOverviewView::SortLand(int key)
{
	SortStep(LandList(), key);
	ShowList(LandList());
}

void CCountryOverviewView::SortNaval(int key)
{
	SortStep(NavalList(), key);
	ShowList(NavalList());
}

void CCountryOverviewView::ShowList(const SDominanceList& list)
{
	CListBox* listBox = FindList(list.listName);
	if (listBox == nullptr)
		return;
	// Read before the list is emptied, since removing and adding rows can move the scrollbar.
	const float scroll = OverviewScrollOf(*listBox);
	listBox->RemoveAllItems();
	for (CDominanceProvinceEntry* entry : list.entries)
		listBox->AddItem(entry, true);
	RestoreOverviewScroll(*listBox, scroll);
}

void CCountryOverviewView::FillDecisionsList()
{
	CListBox* listBox = FindList("decisions_listbox");
	if (listBox == nullptr)
		return;
	const float scroll = OverviewScrollOf(*listBox);
	// These rows are deleted and not just removed, because the list box owns them, unlike the
	// dominance entries.
	listBox->DeleteAllItems();
	std::deque<CDecision*> shown;
	for (const auto& decision : CDecisionDatabase::GetInstance()->GetCountryDecisions())
	{
		if (!decision->IsPotential(m_DecisionScope))
			continue;
		// Allowed decisions go to the back and the others to the front, and the deque is then read
		// backwards. Allowed A and C mixed with refused b and d, in the order A, b, C, d, give d,
		// b, A, C and are listed as C, A, b, d.
		if (decision->IsAllowed(m_DecisionScope))
			shown.push_back(decision.get());
		else
			shown.push_front(decision.get());
	}
	// Counts refused decisions too, as long as they are potential. Update enables the decisions
	// button from this number.
	m_DecisionCount = 0;
	for (auto decision = shown.rbegin(); decision != shown.rend(); ++decision)
	{
		auto* entry = new CDecisionEntry(GetContext(), *this);
		listBox->AddItem(entry, true);
		// The row is given the address of the view's scope, so the scope must stay alive as long
		// as the rows.
		entry->SetDecision(*decision, &m_DecisionScope);
		++m_DecisionCount;
	}
	RestoreOverviewScroll(*listBox, scroll);
}

CTooltipInfo CCountryOverviewView::GetListTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	// Searches just the open page, so entries of the hidden one give no tooltip.
	if (m_DominancePage)
	{
		for (const auto* entries : {&m_LandEntries, &m_NavalEntries})
			for (const CDominanceProvinceEntry* entry : *entries)
				if (entry->Contains(&element))
					info = entry->GetTooltip(element);
	}
	else if (m_DecisionsPage)
	{
		if (CListBox* listBox = FindList("decisions_listbox"))
			for (CWindowHandle* row : listBox->GetRows())
				if (auto* entry = dynamic_cast<CDecisionEntry*>(row); entry != nullptr && entry->HasElement(element))
					info = entry->GetTooltip(element);
	}
	return info;
}
