// The build page of the military tab: one brigade raised in many provinces at once.
#include "panels/CountryMilitaryView.h"

#include "core/StringUtils.h"
#include "country/BuildUnitCommand.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "gui/CheckBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/Scrollbar.h"
#include "map/Province.h"
#include "panels/BrigadeProvinceEntry.h"
#include "panels/BrigadeTexts.h"
#include "panels/ViewHelpers.h"
#include "rules/Brigade.h"
#include "rules/Localise.h"
#include "script/ValueText.h"

#include <algorithm>

namespace
{
	// Sums over the checked entries, filled afresh on each UpdateBuildWindow call.
	struct SBuildTotals
	{
		int checked = 0;
		CFixedPoint money;
		CFixedPoint men;
		// Starts true so that each checked entry can only turn it off. With nothing checked it
		// stays true, which is why the count is tested before it.
		bool allCanBuild = true;
	};

	// A naval brigade needs a harbour level above 0, a test land brigades skip. Owner and
	// controller must both be the player, so an occupied province drops out on either side of the
	// occupation.
	bool IsListable(const CProvince& province, const CBrigade& brigade, bool citiesOnly, int player)
	{
		return (!brigade.IsNaval() || province.GetHarborLevel() > 0) && (!citiesOnly || province.IsCity()) &&
			province.GetOwner().GetIndex() == player && province.GetController().GetIndex() == player;
	}

	// Groups entries by the name of their rally point; entries that share a rally point province
	// are ordered by time plus distance. A time of 30 with distance 5 comes before a time of 20
	// with distance 20.
	bool RallyPointLess(const CBrigadeProvinceEntry& a, const CBrigadeProvinceEntry& b)
	{
		if (a.GetRallyPointProvince() != b.GetRallyPointProvince())
			return a.GetRallyPointName() < b.GetRallyPointName();
		// Widened to 64 bits before adding, so two large int values cannot overflow and upset the
		// sort.
		return static_cast<std::int64_t>(a.GetTime()) + a.GetDistance() <
			static_cast<std::int64_t>(b.GetTime()) + b.GetDistance();
	}
}

void CCountryMilitaryView::BindBuildControls()
{
	// Each lookup depends on the one before, so a missing window leaves the later pointers null
	// and the other methods skip the controls they cannot reach.
	m_ProvinceWindow = m_BuildWindow != nullptr ? m_BuildWindow->GetSubWindow("select_province_window") : nullptr;
	m_ProvinceList = m_ProvinceWindow != nullptr
		? dynamic_cast<CListBox*>(m_ProvinceWindow->Find(GUI_KIND_LISTBOX, "provinces_listbox"))
		: nullptr;
	if (m_BuildWindow == nullptr)
		return;
	const std::pair<const char*, CGuiMemberCallback<CCountryMilitaryView>*> controls[] = {{"back", &m_BackCallback},
		{"select_all_button", &m_SelectAllCallback}, {"deselect_all_button", &m_DeselectAllCallback},
		{"select_max_button", &m_SelectMaxCallback}, {"build_selected_button", &m_BuildSelectedCallback},
		{"add_select", &m_AddSelectCallback}, {"remove_select", &m_RemoveSelectCallback},
		{"cities_only_checkbox", &m_CitiesOnlyCallback}, {"province_name_button", &m_ProvinceNameCallback},
		{"time_button", &m_ProvinceTimeCallback}, {"rally_point_button", &m_RallyPointCallback}};
	// Buttons and check boxes are reached through different classes, each with its own cast. A
	// name absent from the layout fails both casts and is passed over.
	for (const auto& [name, callback] : controls)
	{
		CGuiObject* element = FindElement(*m_BuildWindow, name);
		if (auto* control = dynamic_cast<CGuiControl*>(element))
			control->Connect(callback);
		else if (auto* box = dynamic_cast<CCheckBox*>(element))
			box->Connect(callback);
	}
}

bool CCountryMilitaryView::IsBuildWindowVisible() const
{
	return m_BuildWindow != nullptr && m_BuildWindow->IsVisible();
}

bool CCountryMilitaryView::IsCitiesOnly() const
{
	// A missing window or check box counts as unticked, which leaves the provinces unfiltered.
	const auto* box = m_BuildWindow != nullptr ? dynamic_cast<CCheckBox*>(FindElement(*m_BuildWindow, "cities_only_checkbox")) : nullptr;
	return box != nullptr && box->IsChecked();
}

void CCountryMilitaryView::DropProvinceEntries()
{
	// The list box holds plain pointers to the entries, so it must be emptied before the vector
	// destroys them.
	if (m_ProvinceList != nullptr)
		m_ProvinceList->RemoveAllItems();
	m_ProvinceEntries.clear();
	m_SelectedProvinceEntry = nullptr;
}

// The order matters: RebuildProvinceList reads m_ChosenBrigade, and UpdateBuildWindow sums the
// entries that the rebuild leaves. The brigade is kept by address, so it must outlive its time as
// the chosen one.
void CCountryMilitaryView::ChooseBrigade(const CBrigade& brigade)
{
	m_SelectedProvinceEntry = nullptr;
	m_ChosenBrigade = &brigade;
	RebuildProvinceList();
	UpdateBuildWindow();
	const CCountry* player = GetContext().GetPlayerTag().GetCountry();
	if (m_ProvinceWindow != nullptr && player != nullptr)
	{
		SetElementText(FindElement(*m_ProvinceWindow, "brigade_name_01_2"), brigade.GetLocalisedName());
		SetElementText(FindElement(*m_ProvinceWindow, "manpower_text"), IntToString(brigade.GetCount()));
		// This price is asked for without a province, while UpdateBuildWindow passes the province
		// of each entry, so the total need not be a multiple of it.
		SetElementText(FindElement(*m_ProvinceWindow, "cost_text"),
			FixedPointToDisplayString(player->GetBrigadeCost(brigade, nullptr, true), 2));
		SetBrigadePicture(FindElement(*m_ProvinceWindow, "brigade_type2"), brigade, GetContext().GetGui().GetGraphics());
	}
	if (m_BrigadesWindow != nullptr)
		m_BrigadesWindow->Hide();
	if (m_BuildWindow != nullptr)
		m_BuildWindow->Show();
}

// Entry objects are reused: the first ones are pointed at the new provinces, more are created when
// they run out, and the surplus is destroyed. With 5 entries and 3 matching provinces, 3 are reset
// and 2 dropped; with 7 provinces, 2 are added.
void CCountryMilitaryView::RebuildProvinceList()
{
	const CCountry* player = GetContext().GetPlayerTag().GetCountry();
	if (player == nullptr || m_ChosenBrigade == nullptr)
		return;
	const bool citiesOnly = IsCitiesOnly();
	// Emptied before the resize below, which may destroy entries the list box still points to.
	if (m_ProvinceList != nullptr)
		m_ProvinceList->RemoveAllItems();
	std::size_t count = 0;
	for (int id : player->GetCoreProvinces())
	{
		const CProvince* province = NCommandFields::FindProvince(id);
		if (province == nullptr || !IsListable(*province, *m_ChosenBrigade, citiesOnly, player->GetTag().GetIndex()))
			continue;
		if (count == m_ProvinceEntries.size())
			m_ProvinceEntries.push_back(std::make_unique<CBrigadeProvinceEntry>(GetContext(), *this));
		m_ProvinceEntries[count++]->SetProvince(*province, *m_ChosenBrigade);
	}
	// Must come before the resize, while the entry can still be asked for its index.
	// RefillProvinceList made that index equal to the vector position, so one at or past the count
	// belongs to an entry about to be destroyed.
	if (m_SelectedProvinceEntry != nullptr && m_SelectedProvinceEntry->GetIndex() >= static_cast<int>(count))
		m_SelectedProvinceEntry = nullptr;
	m_ProvinceEntries.resize(count);
	SortProvinceEntries(m_ProvinceSortMode);
	RefillProvinceList();
}

// A mode other than 0 or 1 sorts by rally point. Entries with equal keys may end up in either
// order, as std::sort is not stable.
void CCountryMilitaryView::SortProvinceEntries(int mode)
{
	const auto less = [mode](const auto& a, const auto& b) {
		if (mode == 0)
			return a->GetProvince()->GetName() < b->GetProvince()->GetName();
		if (mode == 1)
			return a->GetTime() < b->GetTime();
		return RallyPointLess(*a, *b);
	};
	std::sort(m_ProvinceEntries.begin(), m_ProvinceEntries.end(), less);
}

void CCountryMilitaryView::SortProvinces(int mode)
{
	// The stored mode stays as it is on a reversal, so another click on the same heading turns the
	// list back. It starts at 1, so a first click on time already reverses.
	if (mode == m_ProvinceSortMode)
		std::reverse(m_ProvinceEntries.begin(), m_ProvinceEntries.end());
	else
	{
		SortProvinceEntries(mode);
		m_ProvinceSortMode = mode;
	}
	RefillProvinceList();
}

void CCountryMilitaryView::RefillProvinceList()
{
	if (m_ProvinceList != nullptr)
		m_ProvinceList->RemoveAllItems();
	for (std::size_t i = 0; i < m_ProvinceEntries.size(); ++i)
	{
		// Keeps the index of each entry equal to its position, which RebuildProvinceList relies on
		// after any sort or reversal.
		m_ProvinceEntries[i]->SetIndex(static_cast<int>(i));
		m_ProvinceEntries[i]->Show();
		if (m_ProvinceList != nullptr)
			m_ProvinceList->AddItem(m_ProvinceEntries[i].get(), false);
	}
	if (m_ProvinceList == nullptr)
		return;
	m_ProvinceList->Show();
	m_ProvinceList->Refresh();
}

void CCountryMilitaryView::SelectProvinceEntry(int index)
{
	// The old highlight goes first, so selecting the same entry again still leaves it highlighted.
	if (m_SelectedProvinceEntry != nullptr)
		m_SelectedProvinceEntry->SetHighlighted(false);
	// Stored even when out of range, in which case no entry is highlighted. OnAddSelect and
	// OnRemoveSelect start their search from this index.
	m_SelectedProvinceIndex = index;
	m_SelectedProvinceEntry = index >= 0 && index < static_cast<int>(m_ProvinceEntries.size())
		? m_ProvinceEntries[static_cast<std::size_t>(index)].get()
		: nullptr;
	if (m_SelectedProvinceEntry != nullptr)
		m_SelectedProvinceEntry->SetHighlighted(true);
}

// Has to run after every change of the check marks, since the totals, the button and its tooltip
// are all worked out here and nowhere else in these methods.
void CCountryMilitaryView::UpdateBuildWindow()
{
	const CCountry* player = GetContext().GetPlayerTag().GetCountry();
	if (player == nullptr || m_BuildWindow == nullptr)
		return;
	SBuildTotals totals;
	for (const auto& entry : m_ProvinceEntries)
	{
		if (!entry->IsChecked() || entry->GetProvince() == nullptr || entry->GetBrigade() == nullptr)
			continue;
		++totals.checked;
		totals.men += player->GetBrigadeManpowerCost(*entry->GetBrigade());
		totals.money += player->GetBrigadeCost(*entry->GetBrigade(), entry->GetProvince(), true);
		totals.allCanBuild = totals.allCanBuild && player->CanBuildBrigade(*entry->GetProvince(), *entry->GetBrigade());
	}
	SetElementText(FindElement(*m_BuildWindow, "cost_gold_value"),
		FormatFixedRatioColoured(totals.money, player->GetTreasury(), true, 2));
	// The text shows whole men, while the test below compares the full values: 10.5 needed of 10.2
	// reads as 10 of 10 and is still refused.
	SetElementText(FindElement(*m_BuildWindow, "cost_manpower_value"),
		FormatIntRatioColoured(totals.men.GetWhole(), player->GetManpower().GetWhole(), true));
	SetElementText(FindElement(*m_BuildWindow, "current_selected"),
		Localise2Text("CV_SELECT_VAL", "VALUE", totals.checked, "MAX", static_cast<int>(m_ProvinceEntries.size())));
	// The first reason that applies wins: nothing checked, then money, then men. The initial key
	// survives when both suffice but at least one checked province cannot build its brigade.
	const char* key = "CV_BUILDBRIGADES_CANTBUILD";
	if (totals.checked == 0)
		key = "CV_BUILDBRIGADES_NO_SELECTED";
	else if (totals.money >= player->GetTreasury())
		key = "CV_BUILDBRIGADES_NOMONEY";
	else if (totals.men > player->GetManpower())
		key = "CV_BUILDBRIGADES_MPCOSTHIGH";
	else if (totals.allCanBuild)
		key = "CV_BUILDBRIGADES_BUILD";
	m_BuildButtonTooltip = CTooltipInfo();
	m_BuildButtonTooltip.text = Localise(key);
	// Compares the text of the key, not the pointer, and so ties the button to the same decision
	// as its tooltip.
	SetButtonEnabled(FindElement(*m_BuildWindow, "build_selected_button"), std::string(key) == "CV_BUILDBRIGADES_BUILD");
}

void CCountryMilitaryView::OnSelectAll()
{
	// Checks every entry whatever it costs; the update afterwards disables the build button if the
	// total is too high.
	for (const auto& entry : m_ProvinceEntries)
		entry->SetChecked(true);
	UpdateBuildWindow();
}

void CCountryMilitaryView::OnDeselectAll()
{
	for (const auto& entry : m_ProvinceEntries)
		entry->SetChecked(false);
	UpdateBuildWindow();
}

void CCountryMilitaryView::OnSelectMax()
{
	const CCountry* player = GetContext().GetPlayerTag().GetCountry();
	if (player == nullptr)
		return;
	CFixedPoint money = player->GetTreasury();
	CFixedPoint men = player->GetManpower();
	for (const auto& entry : m_ProvinceEntries)
	{
		if (money < CFixedPoint() || men < CFixedPoint() || entry->GetBrigade() == nullptr || entry->GetProvince() == nullptr)
		{
			entry->SetChecked(false);
			continue;
		}
		// The cost is taken off even when the entry does not fit, and the negative rest then
		// rejects all later entries. With a treasury of 100 and costs of 40, 40, 30 and 10, the
		// rest goes 60, 20, -10: the first two are checked and the last is not, though 10 would
		// have fitted.
		money -= player->GetBrigadeCost(*entry->GetBrigade(), entry->GetProvince(), true);
		men -= player->GetBrigadeManpowerCost(*entry->GetBrigade());
		entry->SetChecked(money >= CFixedPoint() && men >= CFixedPoint());
	}
	UpdateBuildWindow();
}

// Adding keeps the row after the entry in view, removing the row before it, so repeated clicks
// show where they go next. With 10 visible rows from position 0, adding row 9 scrolls to 9 - 10 +
// 2 = 1, which shows rows 1 to 10.
void CCountryMilitaryView::ScrollProvinceList(int index, bool adding)
{
	CScrollbar* scrollbar = m_ProvinceList != nullptr ? m_ProvinceList->GetScrollbar() : nullptr;
	if (scrollbar == nullptr)
		return;
	const int position = static_cast<int>(scrollbar->GetValue());
	const int rows = m_ProvinceList->GetVisibleRows();
	int target = -1;
	if (adding ? position > index : position >= index)
		target = adding ? index : index - 1;
	if (index >= position + rows - 1)
		target = index - rows + (adding ? 2 : 1);
	// A target of -1 means the row is already well in view, or that row 0 was unchecked at the
	// top; the position then stays.
	if (target <= -1)
		return;
	scrollbar->SetValue(static_cast<float>(target), false, false);
	m_ProvinceList->Refresh();
}

void CCountryMilitaryView::OnAddSelect()
{
	const int count = static_cast<int>(m_ProvinceEntries.size());
	for (int i = 0; i < count; ++i)
	{
		// Wraps round the end: from index 3 of 5 the order is 3, 4, 0, 1, 2. An empty list never
		// enters the loop, so there is no division by zero.
		const int index = (m_SelectedProvinceIndex + i) % count;
		CBrigadeProvinceEntry& entry = *m_ProvinceEntries[static_cast<std::size_t>(index)];
		if (entry.IsChecked())
			continue;
		entry.SetChecked(true);
		UpdateBuildWindow();
		ScrollProvinceList(index, true);
		return;
	}
}

void CCountryMilitaryView::OnRemoveSelect()
{
	const int count = static_cast<int>(m_ProvinceEntries.size());
	for (int i = 0; i < count; ++i)
	{
		const int index = (m_SelectedProvinceIndex + i) % count;
		CBrigadeProvinceEntry& entry = *m_ProvinceEntries[static_cast<std::size_t>(index)];
		// Finds the end of a run of checked entries, so a run shrinks from its bottom. With 1, 2
		// and 3 checked and the search starting at 1, successive clicks uncheck 3, then 2, then 1.
		if (!entry.IsChecked() || m_ProvinceEntries[static_cast<std::size_t>((index + 1) % count)]->IsChecked())
			continue;
		entry.SetChecked(false);
		UpdateBuildWindow();
		ScrollProvinceList(index, false);
		return;
	}
}

void CCountryMilitaryView::OnCitiesOnlyChanged()
{
	// Goes through the whole choice again because the filter changes both the entries and the
	// totals taken from them.
	if (m_ChosenBrigade != nullptr)
		ChooseBrigade(*m_ChosenBrigade);
}

void CCountryMilitaryView::OnBuildSelected()
{
	const CCountry* player = GetContext().GetPlayerTag().GetCountry();
	for (const auto& entry : m_ProvinceEntries)
	{
		if (player == nullptr || !entry->IsChecked() || entry->GetProvince() == nullptr || entry->GetBrigade() == nullptr ||
			!player->CanBuildBrigade(*entry->GetProvince(), *entry->GetBrigade()))
			continue;
		auto command = std::make_unique<CBuildUnitCommand>(GetContext().GetPlayerTag(), entry->GetBrigade(), CIdPair(),
			CIdPair(), entry->GetProvince()->GetId());
		// Must precede PostCommand, which takes the command over by move.
		command->AssignIds();
		GetContext().PostCommand(std::move(command));
		GetContext().PlaySound("recruitment");
	}
	// Comes after the loop because it destroys the entries being walked.
	OnBack();
}

void CCountryMilitaryView::OnBack()
{
	// The check marks go with the entries. The chosen brigade and the sort mode are kept.
	DropProvinceEntries();
	if (m_BuildWindow != nullptr)
		m_BuildWindow->Hide();
	if (m_BrigadesWindow != nullptr)
		m_BrigadesWindow->Show();
}
