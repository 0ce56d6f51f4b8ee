/*
 * Fills two list boxes for one province, one with the brigade templates of the player's country
 * that suit the province and the page's mode, the other with its queued military constructions.
 * SetProvince is the full rebuild: it stores the province, makes the rows of both lists anew and
 * sorts the templates. Update works on the existing rows and falls back to SetProvince when a cost
 * or the length of the queue has changed. m_Entries holds the template rows in display order as
 * plain pointers while the list box owns them, so the two have to be emptied and filled together.
 */
#include "warviews/BuildUnitView.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "dialogs/ViewContext.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/ListBox.h"
#include "gui/Scrollbar.h"
#include "map/MilitaryConstruction.h"
#include "map/Province.h"
#include "panels/ProvinceView.h"
#include "panels/ViewHelpers.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"
#include "rules/Localise.h"
#include "rules/SubUnitDefinition.h"
#include "warviews/BuildQueueEntry.h"
#include "warviews/BuildUnitEntry.h"

#include <algorithm>
#include <optional>

namespace
{
	// The position in the table is the sort key minus 1: "sort_button_type" is key 1 and
	// "sort_button_supply_cost" key 13. The order has to agree with the keys that GetSortValue of
	// the entry understands.
	constexpr const char* SORT_BUTTONS[CBuildUnitView::SORT_KEY_COUNT] = {"sort_button_type", "sort_button_size",
		"sort_button_cost", "sort_button_manpower_cost", "sort_button_build_time", "sort_button_speed",
		"sort_button_attack", "sort_button_defense", "sort_button_initiative", "sort_button_morale",
		"sort_button_frontage", "sort_button_evasion", "sort_button_supply_cost"};

	CListBox* FindListBox(CFixedWindow* window, const char* name)
	{
		return window != nullptr ? dynamic_cast<CListBox*>(window->Find(GUI_KIND_LISTBOX, name)) : nullptr;
	}

	// No value means that the list has no scrollbar, which differs from a position of 0;
	// RestoreListScroll then leaves the position alone.
	std::optional<float> ReadListScroll(const CListBox& list)
	{
		if (list.GetScrollbar() == nullptr)
			return std::nullopt;
		return list.GetScrollbar()->GetValue();
	}

	void RestoreListScroll(CListBox& list, std::optional<float> position)
	{
		if (position.has_value() && list.GetScrollbar() != nullptr)
			list.GetScrollbar()->SetValue(*position, false, false);
		list.Refresh();
	}

	bool EntryLess(const CBuildUnitEntry* a, const CBuildUnitEntry* b, int key)
	{
		// Key 0, which the page starts with, key 1 and keys out of range compare the type name, so
		// the first list is already alphabetical.
		if (key < 2 || key > CBuildUnitView::SORT_KEY_COUNT)
			return a->GetTypeName() < b->GetTypeName();
		return a->GetSortValue(key) < b->GetSortValue(key);
	}
}

// One sort callback serves the thirteen buttons, and OnSortButton tells them apart by name.
// Without a window, or without a list box of the right name, the list pointers stay null, which
// the methods that use them test for.
CBuildUnitView::CBuildUnitView(CProvinceView& panel, CFixedWindow* window)
	: CBuildUnitPage(panel, window)
	, m_BackCallback(this, &CBuildUnitView::ClickBack)
	, m_SortCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CBuildUnitView::OnSortButton)
{
	if (window == nullptr)
		return;
	if (auto* back = dynamic_cast<CGuiControl*>(FindElement(*window, "back_button")))
		back->Connect(&m_BackCallback);
	for (const char* name : SORT_BUTTONS)
		if (auto* button = dynamic_cast<CGuiControl*>(FindElement(*window, name)))
			button->Connect(&m_SortCallback);
	m_UnitList = FindListBox(window, "brigades");
	m_QueueList = FindListBox(window, "buildqueue");
}

CBuildUnitView::~CBuildUnitView() = default;

const char* CBuildUnitView::GetSortButtonName(int key)
{
	return key >= 1 && key <= SORT_KEY_COUNT ? SORT_BUTTONS[key - 1] : "";
}

void CBuildUnitView::OnSortButton(CGuiObject* button)
{
	const std::string name = button != nullptr ? button->GetTypeName() : std::string();
	for (int key = 1; key <= SORT_KEY_COUNT; ++key)
		if (name == SORT_BUTTONS[key - 1])
			SortList(key, true);
}

// The province is stored first because both rebuilds read it back through GetProvince. The sort
// comes last and may not toggle, otherwise a mere refresh with the kept key would turn the list
// round.
void CBuildUnitView::SetProvince(int provinceId)
{
	StoreProvince(provinceId);
	RebuildUnitList();
	RebuildQueue();
	SortList(m_SortKey, false);
}

void CBuildUnitView::RebuildUnitList()
{
	if (m_UnitList == nullptr)
		return;
	// The position has to be read while the old rows still exist; it is put back once the new ones
	// are in.
	const std::optional<float> scroll = ReadListScroll(*m_UnitList);
	m_UnitList->DeleteAllItems();
	// The rows have just been deleted by the list box, so the pointers kept here must go before
	// anything walks them.
	m_Entries.clear();
	const CProvince* province = GetProvince();
	const int player = GetContext().GetPlayerTag().GetIndex();
	if (province != nullptr)
	{
		for (const auto& brigade : CBrigadeDatabase::GetInstance()->GetBrigades())
		{
			const CCountryTag tag = CountryDatabase::GetInstance()->FindValidTag(brigade->GetCountry());
			if (!brigade->IsValid() || tag.GetIndex() != player)
				continue;
			// A ship template needs naval mode and a harbour level other than 0, a land template
			// needs land mode. Templates ruled out here get no row, while those that merely cannot
			// be raised now keep one with a disabled banner.
			if ((brigade->IsNaval() && (!IsNavalMode() || province->GetHarborLevel() == 0)) ||
				(brigade->IsLand() && !IsLandMode()))
				continue;
			auto* entry = new CBuildUnitEntry(GetContext(), *brigade, *province);
			entry->Show();
			m_Entries.push_back(entry);
			m_UnitList->AddItem(entry, false);
		}
	}
	RestoreListScroll(*m_UnitList, scroll);
}

void CBuildUnitView::RebuildQueue()
{
	if (m_QueueList == nullptr)
		return;
	m_QueueList->DeleteAllItems();
	const CProvince* province = GetProvince();
	// Counts just the constructions that get a row, so the positions run 0, 1, 2 without gaps even
	// when other constructions lie between them. The final value is the queue size in the label, 0
	// without a province.
	int position = 0;
	if (province != nullptr)
	{
		for (const auto& construction : province->GetConstructions())
		{
			const auto* unit = dynamic_cast<const CMilitaryConstruction*>(construction.get());
			if (unit == nullptr || unit->GetBrigade() == nullptr)
				continue;
			auto* entry = new CBuildQueueEntry(GetContext(), *unit->GetBrigade(), unit->GetEndDate().GetHours(), position++,
				province->GetId());
			entry->Show();
			m_QueueList->AddItem(entry, true);
		}
	}
	if (GetWindow() != nullptr)
		SetElementText(FindElement(*GetWindow(), "label_buildq"), Localise1Text("QUEUE_SIZE", "SIZE", position));
}

// A second click on the same column reverses the rows and flips the direction; a new column keeps
// the direction. From the start, a click on the type button goes from key 0 to key 1 and leaves
// the names ascending, and the next click turns them descending. Rows with equal values may come
// out in any order, since std::sort is not stable.
void CBuildUnitView::SortList(int key, bool mayToggle)
{
	if (key == m_SortKey && mayToggle)
	{
		std::reverse(m_Entries.begin(), m_Entries.end());
		m_Ascending = !m_Ascending;
	}
	else
	{
		std::sort(m_Entries.begin(), m_Entries.end(),
			[key](const CBuildUnitEntry* a, const CBuildUnitEntry* b) { return EntryLess(a, b, key); });
		m_SortKey = key;
		// The comparison is ascending whatever the direction, so a descending list is turned round
		// after the sort.
		if (!m_Ascending)
			std::reverse(m_Entries.begin(), m_Entries.end());
	}
	RefreshList();
}

void CBuildUnitView::RefreshList()
{
	if (m_UnitList == nullptr)
		return;
	const std::optional<float> scroll = ReadListScroll(*m_UnitList);
	// The rows are taken out but not deleted, unlike in RebuildUnitList, because the same objects
	// are added again in their new order.
	m_UnitList->RemoveAllItems();
	for (CBuildUnitEntry* entry : m_Entries)
		m_UnitList->AddItem(entry, false);
	RestoreListScroll(*m_UnitList, scroll);
}

int CBuildUnitView::CountUnitConstructions() const
{
	// The test for a unit has to match the one in RebuildQueue. If they differed, the count would
	// not equal the number of rows and Update would rebuild the page at each call.
	const CProvince* province = GetProvince();
	if (province == nullptr)
		return 0;
	const auto& constructions = province->GetConstructions();
	return static_cast<int>(std::count_if(constructions.begin(), constructions.end(), [](const auto& construction) {
		const auto* unit = dynamic_cast<const CMilitaryConstruction*>(construction.get());
		return unit != nullptr && unit->GetBrigade() != nullptr;
	}));
}

void CBuildUnitView::Update()
{
	const CProvince* province = GetProvince();
	const CCountry* player = GetContext().GetPlayerTag().GetCountry();
	const CCountry* owner = province != nullptr ? province->GetOwner().GetCountry() : nullptr;
	if (province == nullptr || player == nullptr || owner == nullptr)
		return;
	bool costChanged = false;
	for (CBuildUnitEntry* entry : m_Entries)
	{
		SetButtonEnabled(entry->GetBanner(), player->CanBuildBrigade(*province, entry->GetBrigade()));
		// The entry keeps the cost from when it was made, so it is compared with what the owner
		// would pay now. One difference is enough, and later rows skip the cost calculation but
		// still get their banner set.
		costChanged = costChanged || entry->GetCost() != owner->GetBrigadeCost(entry->GetBrigade(), province, true);
	}
	const int queued = m_QueueList != nullptr ? m_QueueList->GetItemCount() : 0;
	// The cast relies on RebuildQueue putting nothing but CBuildQueueEntry rows into this list.
	if (m_QueueList != nullptr)
		for (CWindowHandle* row : m_QueueList->GetRows())
			static_cast<CBuildQueueEntry*>(row)->UpdateTime();
	// The rebuild waits until both loops are done, as it deletes the rows they walk over.
	if (costChanged || CountUnitConstructions() != queued)
		SetProvince(GetProvinceId());
}

const CBuildUnitEntry* CBuildUnitView::FindEntryOf(const CGuiObject& element) const
{
	for (const CBuildUnitEntry* entry : m_Entries)
		if (entry->Contains(&element))
			return entry;
	return nullptr;
}

std::string CBuildUnitView::GetBannerTooltip(const CBuildUnitEntry& entry) const
{
	const CBrigade& brigade = entry.GetBrigade();
	const CProvince* province = GetProvince();
	const CCountry* player = GetContext().GetPlayerTag().GetCountry();
	if (province == nullptr || player == nullptr)
		return {};
	// The name comes first, then a line for each reason that applies, then the stats. The reasons
	// are tested here one by one and not taken from CanBuildBrigade, so several can show at once,
	// and a new rule there needs its own line here.
	std::string text = brigade.GetLocalisedName();
	const auto addReason = [&text](bool applies, const char* key) {
		if (applies)
			text += "\n" + Localise(key);
	};
	addReason(province->GetController().GetIndex() != GetContext().GetPlayerTag().GetIndex(), "RUW_cant_Occupied_Tip");
	addReason(player->GetManpower() < player->GetBrigadeManpowerCost(brigade), "RUW_cant_Conscript_Tip");
	addReason(player->GetTreasury() < player->GetBrigadeCost(brigade, province, true), "RUW_cant_Money_Tip");
	addReason(province->GetBattle() != nullptr, "RUW_cant_Combat_Tip");
	addReason(brigade.IsNaval() && !province->IsOwnedPort(), "RUW_cant_Ship_Tip");
	return text + "\n" + brigade.GetDefinition().GetStatsText(player->GetModifier(), false, false);
}

CTooltipInfo CBuildUnitView::GetTooltip(const CGuiObject& element)
{
	const CBuildUnitEntry* entry = FindEntryOf(element);
	const std::string name = element.GetTypeName();
	CTooltipInfo info;
	// The banner and the picture are answered by the page because their text depends on the
	// current province and the player's means; other parts of a row are answered by the entry. An
	// element outside the rows, apart from the back button, gets an empty tooltip.
	if (name == "back_button")
		info.text = Localise("BACK_TO_MAIN");
	else if (entry != nullptr && (name == "build_unit_banner" || name == "icon_type"))
		info.text = GetBannerTooltip(*entry);
	else if (entry != nullptr)
		info = entry->GetTooltip(element);
	return info;
}
