/*
 * Fills the war window, keeps its battle list sorted and answers clicks on country shields. Open
 * finds the war through the player's relation with the enemy, stores its serial, then fills the
 * country lists, battle list and force totals before showing the window. List items belong to the
 * list boxes once added; m_BattleEntries holds plain pointers that carry the sort order.
 * m_CountryOfElement maps elements to country indices for clicks and tooltips. Close must drop
 * both along with the window, as they point into it, and a later Open builds a new window.
 */
#include "warviews/WarOverview.h"

#include <algorithm>
#include <cmath>

#include "application/InGameIdler.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/Scrollbar.h"
#include "gui/WindowHandle.h"
#include "map/Province.h"
#include "military/UnitList.h"
#include "panels/BrigadeTexts.h"
#include "panels/ViewHelpers.h"
#include "rules/BattleResult.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "script/ValueText.h"
#include "warviews/WarOverviewBattleEntry.h"

namespace
{
	// The sub-unit types the totals count: seven land types, then the four ship types.
	constexpr int WAR_OVERVIEW_TYPE_COUNT = 11;
	// Pairs the two text elements of one unit type, own side and enemy side, with the type's index
	// in the totals vectors.
	struct SWarOverviewTotal
	{
		const char* own;
		const char* enemy;
		int type;
	};
	// Rows follow the screen slots, whose order differs from the type numbers: slot3 shows type 4
	// and slot6 shows type 2. Each type from 0 to 10 occurs once. A type must stay below
	// WAR_OVERVIEW_TYPE_COUNT, because ShowTotals indexes the vectors without a check.
	constexpr SWarOverviewTotal WAR_OVERVIEW_TOTALS[WAR_OVERVIEW_TYPE_COUNT] = {{"slot1_left_total", "slot1_left_total2", 0},
		{"slot2_left_total", "slot2_left_total2", 1}, {"slot3_left_total", "slot3_left_total2", 4},
		{"slot4_left_total", "slot4_left_total2", 5}, {"slot5_left_total", "slot5_left_total2", 3},
		{"slot6_left_total", "slot6_left_total2", 2}, {"slot7_left_total", "slot7_left_total2", 6}, {"oursmall", "enemysmall", 8},
		{"ourbig", "enemybig", 7}, {"ourgal", "enemygal", 9}, {"ourtrans", "enemytrans", 10}};

	// A button's position here is its column number, so the order must match the comparators in
	// GetComparator.
	const char* const WAR_OVERVIEW_SORT_BUTTONS[CWarOverview::SORT_COLUMNS] = {"combat_sort_battletype", "combat_sort_battlename",
		"combat_sort_battlewarscore", "combat_sort_battlenumbers", "combat_sort_battleresult", "combat_sort_battledate"};

	// Elements of a country entry that FillCountryEntry registers in m_CountryOfElement, which
	// lets GetTooltip find their country.
	const char* const WAR_OVERVIEW_COUNTRY_VALUES[] = {"warCapacityValue", "warExhaustionValue", "ManpowerValue", "blockadeValue"};

	// Like the other comparators, this is false for two equal entries. std::sort requires that, so
	// a change to "or equal" would break the sort.
	bool LandFirst(const CWarOverviewBattleEntry* a, const CWarOverviewBattleEntry* b) { return a->IsLand() && !b->IsLand(); }
	bool NameFirst(const CWarOverviewBattleEntry* a, const CWarOverviewBattleEntry* b) { return a->GetName() < b->GetName(); }
	// Compares the signed change, so the player's best victories come first and the costliest
	// defeats last.
	bool ScoreFirst(const CWarOverviewBattleEntry* a, const CWarOverviewBattleEntry* b)
	{
		return a->GetWarScoreChange() > b->GetWarScoreChange();
	}
	bool NumbersFirst(const CWarOverviewBattleEntry* a, const CWarOverviewBattleEntry* b)
	{
		return a->GetAttackerTotal() + a->GetDefenderTotal() > b->GetAttackerTotal() + b->GetDefenderTotal();
	}
	bool WonFirst(const CWarOverviewBattleEntry* a, const CWarOverviewBattleEntry* b) { return a->IsWon() && !b->IsWon(); }
	// The operands are swapped so that the newer date sorts first with nothing but the date's
	// less-than operator.
	bool LaterFirst(const CWarOverviewBattleEntry* a, const CWarOverviewBattleEntry* b) { return b->GetDate() < a->GetDate(); }

	// Index 0 counts as no country, as do negative indices and those past the end of the database;
	// callers get null for them.
	CCountry* CountryOfIndex(int index)
	{
		const std::vector<CCountry*>& countries = CountryDatabase::GetInstance()->GetCountries();
		return index > 0 && index < static_cast<int>(countries.size()) ? countries[static_cast<std::size_t>(index)] : nullptr;
	}
}

// Both bounds belong to the middle colour: with low 30 and high 70, the values 30 and 70 give
// "\xA7Y", 29 gives "\xA7R" and 71 gives "\xA7G".
std::string ColourHighIsGood(const std::string& text, double low, double high, double value)
{
	if (value < low)
		return "\xA7R" + text;
	return (value > high ? "\xA7G" : "\xA7Y") + text;
}

// The bounds come in the opposite order to ColourHighIsGood, high before low. With 5 and 3, a
// value of 5 or 3 is still "\xA7Y", 5.01 is "\xA7R" and 2.99 is "\xA7G".
std::string ColourLowIsGood(const std::string& text, double high, double low, double value)
{
	if (value > high)
		return "\xA7R" + text;
	return (value < low ? "\xA7G" : "\xA7Y") + text;
}

std::vector<CCountryTag>::const_iterator FindCountryTag(const std::vector<CCountryTag>& tags, const CCountryTag& tag)
{
	return std::find_if(tags.begin(), tags.end(), [&tag](const CCountryTag& other) { return other.GetIndex() == tag.GetIndex(); });
}

CWarOverview::CWarOverview(CViewContext& context)
	: m_Context(context)
	, m_CloseCallback(this, &CWarOverview::Close)
	, m_ShieldCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CWarOverview::OnShieldClicked)
	, m_SortCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CWarOverview::OnSortButton)
{
	// The window is built at once but kept hidden until Open has a war to show.
	CreateWindow();
	if (m_Window != nullptr)
		m_Window->Hide();
}

CWarOverview::~CWarOverview()
{
	Close();
}

// Returns null for a column outside 0 to 5. SortBattles passes the comparator straight to
// std::sort, so a null must not reach it.
CWarOverview::Comparator CWarOverview::GetComparator(int column)
{
	static constexpr Comparator comparators[SORT_COLUMNS] = {LandFirst, NameFirst, ScoreFirst, NumbersFirst, WonFirst, LaterFirst};
	return column >= 0 && column < SORT_COLUMNS ? comparators[column] : nullptr;
}

void CWarOverview::CreateWindow()
{
	m_Window = m_Context.GetGui().CreateWindow("waroverview", m_Context.GetGuiParent());
	BindButtons();
}

// Has to run for each new window, since the connections belong to its controls. The shields are
// connected in FillCountryEntry instead, because they exist per list item.
void CWarOverview::BindButtons()
{
	if (m_Window == nullptr)
		return;
	if (auto* close = dynamic_cast<CGuiControl*>(FindElement(*m_Window, "close")))
		close->Connect(&m_CloseCallback);
	for (const char* name : WAR_OVERVIEW_SORT_BUTTONS)
		if (auto* button = dynamic_cast<CGuiControl*>(FindElement(*m_Window, name)))
			button->Connect(&m_SortCallback);
}

bool CWarOverview::IsOpen() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}

// Does nothing without a window, so the destructor may call it after an earlier Close. The war
// serial and the sort column survive, which means GetWar can still find the last war.
void CWarOverview::Close()
{
	if (m_Window == nullptr)
		return;
	for (const char* name : {"them", "us", "battles"})
		if (auto* list = dynamic_cast<CListBox*>(FindElement(*m_Window, name)))
			list->DeleteAllItems();
	// The entries are not deleted here because the battle list, emptied just above, owned them;
	// what remains are dangling pointers to forget.
	m_BattleEntries.clear();
	m_CountryOfElement.clear();
	m_Window->Hide();
	m_Window->Release();
	m_Window = nullptr;
}

// Looks the war up on each call instead of keeping a pointer, so a war that has ended gives null.
// Serial 0 stands for no war.
const CWar* CWarOverview::GetWar() const
{
	return m_WarSerial != 0 ? CWar::FindBySerial(m_WarSerial) : nullptr;
}

// The result tells whether the player's country is at war, not whether the window was shown: index
// 0, an enemy without a common war or a failed window creation also return true.
bool CWarOverview::Open(int enemyIndex)
{
	const CCountryTag& player = m_Context.GetPlayerTag();
	const CCountry* own = player.IsValid() ? player.GetCountry() : nullptr;
	if (own == nullptr || !own->IsAtWar())
		return false;
	if (enemyIndex == 0)
		return true;
	const CRelation* relation = own->GetRelation(enemyIndex);
	const CWar* war = relation != nullptr ? relation->GetWar() : nullptr;
	// Stored before the remaining checks, so an enemy without a common war also resets the serial
	// to 0.
	m_WarSerial = war != nullptr ? war->GetSerial() : 0;
	if (war == nullptr || CountryOfIndex(enemyIndex) == nullptr)
		return true;
	if (m_Window == nullptr)
		CreateWindow();
	if (m_Window == nullptr)
		return true;
	// A player not found among the attackers is taken to be a defender.
	const bool playerAttacks = FindCountryTag(war->GetAttackers(), player) != war->GetAttackers().end();
	const std::vector<CCountryTag>& ownSide = playerAttacks ? war->GetAttackers() : war->GetDefenders();
	const std::vector<CCountryTag>& otherSide = playerAttacks ? war->GetDefenders() : war->GetAttackers();
	int score = 0;
	if (!otherSide.empty())
		score = playerAttacks ? war->GetWarScore(player, otherSide.front()) : -war->GetWarScore(otherSide.front(), player);
	CGuiObject* scoreBox = FindElement(*m_Window, "warscore_number");
	SetElementText(scoreBox, IntToString(score) + "%");
	// Registered under the first country of the other side, as the score was computed against it.
	if (scoreBox != nullptr && !otherSide.empty())
		m_CountryOfElement[scoreBox] = otherSide.front().GetIndex();
	std::vector<int> enemyTotals(WAR_OVERVIEW_TYPE_COUNT, 0);
	std::vector<int> ownTotals(WAR_OVERVIEW_TYPE_COUNT, 0);
	AddCountries(otherSide, "them", true, enemyTotals);
	AddCountries(ownSide, "us", false, ownTotals);
	if (!otherSide.empty())
	{
		SetElementText(FindElement(*m_Window, "nameofwar"),
			war->GetName() + Localise("STARTED") + IntToString(war->GetStartDate().GetYear()));
		m_Window->SetScope("waroverview");
		FillBattles(*war, playerAttacks);
	}
	ShowTotals(ownTotals, true);
	ShowTotals(enemyTotals, false);
	m_Context.PlaceUnderIcons(*m_Window);
	m_Window->BringToFront();
	m_Window->Show();
	return true;
}

// Sums the forces even when the list box is missing, so the totals don't depend on the layout.
// Tags without a country are skipped.
void CWarOverview::AddCountries(const std::vector<CCountryTag>& side, const char* listName, bool enemySide, std::vector<int>& totals)
{
	auto* list = dynamic_cast<CListBox*>(FindElement(*m_Window, listName));
	for (const CCountryTag& tag : side)
	{
		CCountry* country = tag.GetCountry();
		if (country == nullptr)
			continue;
		auto* entry = new CWindowHandle(m_Context.GetGui(), m_Context.GetGuiParent(), "waroverview_countryItem");
		if (entry->GetWindow() != nullptr)
			FillCountryEntry(*entry->GetWindow(), *country, enemySide);
		entry->SetScope("waroverview");
		// The list takes over the entry; without a list nobody would, so it is deleted here.
		if (list != nullptr)
			list->AddItem(entry, true);
		else
			delete entry;
		for (int type = 0; type < WAR_OVERVIEW_TYPE_COUNT; ++type)
			totals[static_cast<std::size_t>(type)] += country->GetUnits().GetStrengthOfType(type);
	}
}

void CWarOverview::FillCountryEntry(CFixedWindow& entry, CCountry& country, bool enemySide)
{
	SetElementText(FindElement(entry, "CountryName"), "\xA7Y" + country.GetName());
	const int capacity = country.GetWarCapacity();
	SetElementText(FindElement(entry, "warCapacityValue"), ColourHighIsGood(IntToString(capacity) + "%", 30, 70, capacity));
	// Fixed-point raw values count thousandths: raw 4250 is 4.25, which lies between 3 and 5 and
	// shows as "\xA7Y4.25".
	const double exhaustion = country.GetWarExhaustion().GetRaw() / 1000.0;
	SetElementText(FindElement(entry, "warExhaustionValue"), ColourLowIsGood(DoubleToStringN(exhaustion, 2), 5, 3, exhaustion));
	CGuiObject* shield = FindElement(entry, "shield");
	CViewContext::SetFlagElement(shield, country.GetTag().GetIndex());
	if (auto* button = dynamic_cast<CGuiControl*>(shield))
		button->Connect(&m_ShieldCallback);
	if (shield != nullptr)
		m_CountryOfElement[shield] = country.GetTag().GetIndex();
	// Must come before the blockade share is read below, or an enemy's entry would show the share
	// from before the recomputation.
	if (enemySide)
		CProvince::RecomputeOwnedBlockades(country.GetTag());
	// Dividing thousandths by 10 gives percent: raw 250 is 25.0. The colour tests this unrounded
	// number while the text has no decimals, so 24.9 still counts as below 25.
	const double blockade = country.GetBlockadedPortShare().GetRaw() / 10.0;
	SetElementText(FindElement(entry, "blockadeValue"), ColourLowIsGood(DoubleToStringN(blockade, 0) + "%", 50, 25, blockade));
	SetElementText(FindElement(entry, "ManpowerValue"), FormatFixedPointAbbreviated(country.GetManpower(), 2));
	for (const char* name : WAR_OVERVIEW_COUNTRY_VALUES)
		if (const CGuiObject* element = FindElement(entry, name))
			m_CountryOfElement[element] = country.GetTag().GetIndex();
}

// Replaces the battle entries with new ones for this war. The pointers are cleared before the list
// deletes the old items, and the closing SortBattles call puts the new ones back into the list in
// their order.
void CWarOverview::FillBattles(const CWar& war, bool playerAttacks)
{
	m_BattleEntries.clear();
	auto* list = dynamic_cast<CListBox*>(FindElement(*m_Window, "battles"));
	if (list != nullptr)
		list->DeleteAllItems();
	for (const CBattleResult* battle : war.GetBattles())
	{
		auto* entry = new CWarOverviewBattleEntry(m_Context.GetGui(), m_Context.GetGuiParent(), *battle, playerAttacks);
		m_BattleEntries.push_back(entry);
		if (list != nullptr)
			list->AddItem(entry, true);
	}
	// Without a list box nothing owns the new entries, so they are deleted and the vector emptied
	// before SortBattles could touch them.
	if (list == nullptr)
	{
		for (CWarOverviewBattleEntry* entry : m_BattleEntries)
			delete entry;
		m_BattleEntries.clear();
	}
	SortBattles(0, LandFirst, false);
}

// In multiplayer the enemy's numbers are replaced by "?", while the player's own side is still
// shown.
void CWarOverview::ShowTotals(const std::vector<int>& totals, bool own)
{
	const bool hidden = !own && m_Context.GetState().IsMultiplayer();
	for (const SWarOverviewTotal& total : WAR_OVERVIEW_TOTALS)
		SetElementText(FindElement(*m_Window, own ? total.own : total.enemy),
			hidden ? std::string("?") : FormatAbbreviatedNumber(totals[static_cast<std::size_t>(total.type)], 1));
}

// Clicking another column sorts forward; clicking it again reverses the vector and sets
// m_Reversed; a third click reverses it back. Repeated clicks thus need no new sort, and battles
// that compare equal keep their mirrored places.
void CWarOverview::SortBattles(int column, Comparator comparator, bool force)
{
	bool previousReversed = m_Reversed;
	if (column != m_SortColumn || force)
	{
		std::sort(m_BattleEntries.begin(), m_BattleEntries.end(), comparator);
		// A fresh sort is already in forward order, so the old reversal must not be undone below;
		// that would flip the new order.
		previousReversed = false;
	}
	if (column == m_SortColumn && !m_Reversed)
	{
		ReversePointerVector(m_BattleEntries);
		m_Reversed = true;
	}
	else
	{
		if (previousReversed)
			ReversePointerVector(m_BattleEntries);
		m_Reversed = false;
	}
	m_SortColumn = column;
	RefillBattleList();
}

// Puts the existing entries back in vector order. The list is emptied with RemoveAllItems, not
// DeleteAllItems, because the same entries are added again right after.
void CWarOverview::RefillBattleList()
{
	auto* list = m_Window != nullptr ? dynamic_cast<CListBox*>(FindElement(*m_Window, "battles")) : nullptr;
	if (list == nullptr)
		return;
	CScrollbar* scrollbar = list->GetScrollbar();
	// Read before the list is emptied and set again after the refresh, so that sorting doesn't
	// lose the player's place.
	const float position = scrollbar != nullptr ? scrollbar->GetValue() : 0.0f;
	list->RemoveAllItems();
	for (CWarOverviewBattleEntry* entry : m_BattleEntries)
		list->AddItem(entry, false);
	list->Refresh();
	if (scrollbar != nullptr)
		scrollbar->SetValue(position, false, false);
}

void CWarOverview::OnSortButton(CGuiObject* button)
{
	if (button == nullptr)
		return;
	// The type name is matched against the button names, and the matching index serves as the
	// column.
	const std::string name = button->GetTypeName();
	for (int column = 0; column < SORT_COLUMNS; ++column)
		if (name == WAR_OVERVIEW_SORT_BUTTONS[column])
			SortBattles(column, GetComparator(column), false);
}

// Clicks are ignored when the element has no country or the current state is not the in-game one.
void CWarOverview::OnShieldClicked(CGuiObject* element)
{
	const CCountry* country = element != nullptr ? CountryOfElement(*element) : nullptr;
	if (country == nullptr)
		return;
	auto* state = dynamic_cast<CInGameIdler*>(&m_Context.GetState());
	if (state == nullptr)
		return;
	// A country without provinces can't be shown this way, so the diplomacy tab is opened without
	// naming it.
	if (!country->GetOwnedProvinces().empty())
		state->ShowDiplomacyWithCountry(country->GetTag());
	else
		state->OpenCountryTab(CInGameIdler::COUNTRY_TAB_DIPLOMACY, 0);
}

// Gives null for an element that was never registered, which callers treat as "no country here".
CCountry* CWarOverview::CountryOfElement(const CGuiObject& element) const
{
	const auto found = m_CountryOfElement.find(&element);
	return found != m_CountryOfElement.end() ? CountryOfIndex(found->second) : nullptr;
}
