/*
 * Fills the country screen's diplomacy tab from the game state and reacts to clicks on its sort
 * buttons and flags. SelectCountry is the hub: it stores the country, rewrites the heading and the
 * two flag lists, drops the pending action and ends in Refresh, which brings the country list, the
 * figures and the information panel up to date. Update runs between those refills and selects the
 * same country again once its coalition or enemy count differs from the remembered marks. Controls
 * are looked up by name at each use, and where the window or a list is not found the step that
 * needs it is skipped.
 */
#include "panels/CountryDiplomacyView.h"

#include "core/FixedPoint.h"
#include "country/Country.h"
#include "country/Government.h"
#include "country/Idea.h"
#include "country/IdeaGroup.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/Relation.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "graphics/TextWrap.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiAssets.h"
#include "gui/Icon.h"
#include "graphics/Graphics.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "maprender/MaskedShieldObject.h"
#include "panels/DiplomacyActionEntry.h"
#include "panels/DiplomacyCountryEntry.h"
#include "panels/DiplomacyUnitEntry.h"
#include "panels/ViewHelpers.h"
#include "rules/Localise.h"
#include "script/ValueText.h"

#include <algorithm>
#include <array>

namespace
{
	// Ties a button's control name to its sort key. The numbers must match ESortKey in the header,
	// so "sort_naval" carries 2 for SORT_NAVAL; the order of the table itself is the order of
	// connecting and matching.
	struct SDiplomacySortButton
	{
		const char* name;
		int key;
	};
	const std::array<SDiplomacySortButton, 5> DIPLOMACY_SORT_BUTTONS = {{{"sort_country", 0}, {"sort_naval", 2},
		{"sort_land", 3}, {"sort_prestige", 1}, {"sort_relation", 4}}};
	constexpr int STATUS_WRAP_HEIGHT = 2000;

	// The one test for a country that can be listed or selected; null counts as owning nothing, so
	// callers need no check of their own.
	bool OwnsAnyProvince(const CCountry* country)
	{
		return country != nullptr && country->GetNumOwnedProvinces() > 0;
	}

	// The relation is read from the listed country towards the selected one, not the other way
	// round. With nobody selected, or without a relation between the two, a default value stands
	// in. SORT_NAME does not belong here, since the comparator in SortCountryList handles it
	// first.
	CFixedPoint SortValue(const CCountry& country, int key, const CCountry* selected)
	{
		switch (key)
		{
		case CCountryDiplomacyView::SORT_PRESTIGE:
			return country.GetPrestige();
		case CCountryDiplomacyView::SORT_NAVAL:
			return country.GetNavalDominance();
		case CCountryDiplomacyView::SORT_LAND:
			return country.GetLandDominance();
		default:
		{
			const CRelation* relation = selected != nullptr ? country.GetRelation(selected->GetTag().GetIndex()) : nullptr;
			return relation != nullptr ? relation->GetValue() : CFixedPoint();
		}
		}
	}
}

CCountryDiplomacyView::CCountryDiplomacyView(CViewContext& context)
	: CView(context, "countryview_diplomacy")
	, m_SortCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CCountryDiplomacyView::OnSortClicked)
	, m_CancelCallback(this, &CCountryDiplomacyView::OnCancelAction)
	, m_SendCallback(this, &CCountryDiplomacyView::OnSend)
	, m_UnitCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CCountryDiplomacyView::OnUnitClicked)
	, m_FlagCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CCountryDiplomacyView::OnFlagClicked)
{
	UpdateActionPanel();
	BindControls();
}

CCountryDiplomacyView::~CCountryDiplomacyView() = default;

CFixedWindow* CCountryDiplomacyView::FindWindow(const char* name) const
{
	return GetWindow() != nullptr ? dynamic_cast<CFixedWindow*>(FindElement(*GetWindow(), name)) : nullptr;
}

CFixedWindow* CCountryDiplomacyView::GetActionsWindow() const
{
	const CFixedWindow* diplomacy = FindWindow("diplomacy");
	return diplomacy != nullptr ? dynamic_cast<CFixedWindow*>(FindElement(*diplomacy, "actions")) : nullptr;
}

CGuiObject* CCountryDiplomacyView::FindActionElement(const char* name) const
{
	const CFixedWindow* actions = GetActionsWindow();
	return actions != nullptr ? FindElement(*actions, name) : nullptr;
}

// Accepts a null window and answers null, so the result of FindWindow can be passed straight in.
CListBox* CCountryDiplomacyView::FindList(const CFixedWindow* window, const char* name) const
{
	return window != nullptr ? dynamic_cast<CListBox*>(FindElement(*window, name)) : nullptr;
}

// Needs the window to exist, and leaves it hidden whatever its state was before. The buttons hold
// pointers to callbacks that are members of this view.
void CCountryDiplomacyView::BindControls()
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	for (const SDiplomacySortButton& sort : DIPLOMACY_SORT_BUTTONS)
		if (auto* button = dynamic_cast<CGuiControl*>(FindElement(*window, sort.name)))
			button->Connect(&m_SortCallback);
	if (auto* cancel = dynamic_cast<CGuiControl*>(FindActionElement("cancel_expeditionary_force_action")))
		cancel->Connect(&m_CancelCallback);
	if (auto* send = dynamic_cast<CGuiControl*>(FindActionElement("send")))
		send->Connect(&m_SendCallback);
	window->Show();
	window->SetScope("country_view");
	window->Hide();
}

const CCountry* CCountryDiplomacyView::GetPlayer() const
{
	return GetContext().GetPlayerTag().GetCountry();
}

// Covers both the start, when nothing is selected, and a selected country that has since lost its
// last province.
bool CCountryDiplomacyView::NeedsPlayerFallback() const
{
	return !OwnsAnyProvince(m_Selected);
}

void CCountryDiplomacyView::Show()
{
	if (NeedsPlayerFallback())
		SelectCountry(GetPlayer());
	CView::Show();
}

void CCountryDiplomacyView::Hide()
{
	if (CFixedWindow* actions = GetActionsWindow())
		actions->Hide();
	CView::Hide();
}

// Can enter SelectCountry, which itself ends in Refresh. This stops after one round: either the
// player's country owns a province and the nested call needs no fallback, or SelectCountry returns
// at once and the old selection stays.
void CCountryDiplomacyView::Refresh()
{
	if (NeedsPlayerFallback())
		SelectCountry(GetPlayer());
	CListBox* list = FindList(GetWindow(), "country_list");
	// Existing rows are updated in place, which keeps the order the player chose. A full rebuild
	// by name happens only while there is no country list or no list box yet.
	if (!m_CountryList.empty() && list != nullptr)
	{
		for (CWindowHandle* row : list->GetRows())
			if (auto* entry = dynamic_cast<CDiplomacyCountryEntry*>(row))
				entry->Update();
	}
	else
		SortCountryList(SORT_NAME);
	ShowSelectedFigures();
	// The player's own country gets no action list update, as the actions are aimed at another
	// country.
	if (m_Selected != nullptr && m_Selected != GetPlayer())
		UpdateActionList();
	UpdateInfo();
}

void CCountryDiplomacyView::Update()
{
	UpdateActionFrame();
	if (m_Selected == nullptr)
		return;
	// Only the counts are compared, so one enemy exchanged for another between two frames goes
	// unnoticed here. Selecting the same country again also clears a pending action.
	if (GetCoalitionMark(*m_Selected) != m_CoalitionMark ||
		static_cast<int>(m_Selected->GetEnemies().size()) != m_EnemyMark)
		SelectCountry(m_Selected);
}

// Members other than the country itself: a coalition of four gives 3, and no coalition gives 0.
int CCountryDiplomacyView::GetCoalitionMark(const CCountry& country) const
{
	const CCoalition* coalition = country.GetCoalition();
	return coalition != nullptr ? coalition->GetNumMembers() - 1 : 0;
}

// The division works on the raw value, so a raw -15500 gives -15. No relation gives 0.
int CCountryDiplomacyView::WholeRelation(const CCountry& from, const CCountry& towards)
{
	const CRelation* relation = from.GetRelation(towards.GetTag().GetIndex());
	return relation != nullptr ? relation->GetValue().GetRaw() / 1000 : 0;
}

// Rebuilds the list from the game state each time, so countries that have gained or lost all their
// provinces since the last sort come in or drop out. Values are sorted ascending, so the first
// click on prestige puts the lowest on top.
void CCountryDiplomacyView::SortCountryList(int key)
{
	m_CountryList.clear();
	for (const CCountry* country : CGameState::GetInstance()->GetCountries())
		if (OwnsAnyProvince(country))
			m_CountryList.push_back(country);
	const CCountry* selected = m_Selected;
	std::sort(m_CountryList.begin(), m_CountryList.end(), [key, selected](const CCountry* a, const CCountry* b) {
		if (key == SORT_NAME)
			return a->GetName() < b->GetName();
		return SortValue(*a, key, selected) < SortValue(*b, key, selected);
	});
	// Must read m_SortKey before it is overwritten below. Key 2 three times in a row gives
	// ascending, descending, ascending; a different key in between starts ascending again.
	m_Reversed = key == m_SortKey && !m_Reversed;
	if (m_Reversed)
		std::reverse(m_CountryList.begin(), m_CountryList.end());
	m_SortKey = key;
	CListBox* list = FindList(GetWindow(), "country_list");
	// By now the country list, key and direction are already stored, so they stay valid even
	// without a list box to show them.
	if (list == nullptr)
		return;
	list->DeleteAllItems();
	for (const CCountry* country : m_CountryList)
		list->AddItem(new CDiplomacyCountryEntry(GetContext(), country->GetTag(), *this), false);
	list->SetScope("country_view");
	list->Refresh();
}

// All five buttons share one callback, so the clicked one is told apart by its type name.
void CCountryDiplomacyView::OnSortClicked(CGuiObject* button)
{
	if (button == nullptr)
		return;
	GetContext().PlaySound("click");
	for (const SDiplomacySortButton& sort : DIPLOMACY_SORT_BUTTONS)
		if (button->GetTypeName() == sort.name)
			SortCountryList(sort.key);
}

// Replaces the whole list with one row per country. Each flag is connected to m_FlagCallback, and
// the country index set on it here is what GetFlagCountry reads back on a click.
void CCountryDiplomacyView::FillFlagList(const char* listName, const std::vector<const CCountry*>& countries)
{
	CListBox* list = FindList(GetWindow(), listName);
	if (list == nullptr)
		return;
	list->DeleteAllItems();
	for (const CCountry* country : countries)
	{
		auto* entry = new CWindowHandle(GetContext().GetGui(), GetContext().GetGuiParent(), "cd_flag");
		if (entry->GetWindow() != nullptr)
		{
			CGuiObject* flag = FindElement(*entry->GetWindow(), "flag");
			CViewContext::SetFlagElement(flag, country->GetTag().GetIndex());
			if (auto* control = dynamic_cast<CGuiControl*>(flag))
				control->Connect(&m_FlagCallback);
		}
		list->AddItem(entry, false);
	}
	list->Refresh();
	list->SetScope("country_view");
	list->Show();
}

// Also called with the country already shown, to rebuild its wars and allies. A null or landless
// country leaves the selection and everything on screen untouched.
void CCountryDiplomacyView::SelectCountry(const CCountry* country)
{
	if (!OwnsAnyProvince(country))
		return;
	m_Selected = country;
	// The marks are taken together with the lists built below, so Update sees a difference only
	// when something changes after this point.
	m_CoalitionMark = GetCoalitionMark(*country);
	m_EnemyMark = static_cast<int>(country->GetEnemies().size());
	if (CFixedWindow* window = GetWindow())
	{
		SetElementText(FindElement(*window, "country_name"), country->GetName());
		SetElementText(FindElement(*window, "government_type"), country->GetGovernmentName());
		CViewContext::SetFlagElement(FindElement(*window, "country_flag"), country->GetTag().GetIndex());
	}
	ShowSelectedFigures();
	std::vector<const CCountry*> enemies;
	for (const CCountryTag& enemy : country->GetEnemies())
		if (const CCountry* other = enemy.GetCountry())
			enemies.push_back(other);
	FillFlagList("wars", enemies);
	ShowListLabel("wars_label", !enemies.empty(), "CD_AT_WAR_WITH", "ATPEACE");
	std::vector<const CCountry*> allies;
	if (const CCoalition* coalition = country->GetCoalition())
		for (const CCountryTag& member : coalition->GetMembers())
			if (const CCountry* other = member.GetCountry())
				allies.push_back(other);
	FillFlagList("allies", allies);
	ShowListLabel("allies_label", !allies.empty(), "CD_COALITION_MEMBERS", "CD_NO_COALITION");
	// An action or army picked while another country was shown must not stay ready for this one.
	// Both are cleared before UpdateActionPanel so that the panel is built from the empty state.
	m_PendingAction.reset();
	m_PendingUnit = CObjectRef();
	UpdateActionPanel();
	Refresh();
}

void CCountryDiplomacyView::ShowSelectedFigures()
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr || m_Selected == nullptr)
		return;
	SetElementText(FindElement(*window, "prestige"), FixedPointToDisplayString(m_Selected->GetPrestige(), 0));
	SetElementText(FindElement(*window, "land"), FormatPercent(m_Selected->GetLandDominance(), 0));
	SetElementText(FindElement(*window, "naval"), FormatPercent(m_Selected->GetNavalDominance(), 0));
}

void CCountryDiplomacyView::ShowListLabel(const char* labelName, bool listed, const char* listedKey, const char* noneKey)
{
	if (CFixedWindow* window = GetWindow())
		SetElementText(FindElement(*window, labelName), Localise(listed ? listedKey : noneKey));
}

// Goes from the control to its sprite and from there to the country index. An element without a
// shield, or an index outside the country vector, gives null; with 50 countries the valid range is
// 0 to 49.
const CCountry* CCountryDiplomacyView::GetFlagCountry(const CGuiObject& element)
{
	const auto* control = dynamic_cast<const CGuiControl*>(&element);
	const auto* shield = control != nullptr ? dynamic_cast<const CMaskedShieldObject*>(control->GetSpriteObject()) : nullptr;
	const std::vector<CCountry*>& countries = CGameState::GetInstance()->GetCountries();
	if (shield == nullptr || shield->GetCountryIndex() < 0 || shield->GetCountryIndex() >= static_cast<int>(countries.size()))
		return nullptr;
	return countries[static_cast<std::size_t>(shield->GetCountryIndex())];
}

void CCountryDiplomacyView::OnFlagClicked(CGuiObject* element)
{
	if (element == nullptr)
		return;
	GetContext().PlaySound("click");
	// A null result needs no check here, because SelectCountry ignores it.
	SelectCountry(GetFlagCountry(*element));
}

// For "\xA7YWar", "with two", "\xA7GPeace", "with one" the second line gets yellow and the fourth
// white, as any code other than yellow carries on as white. Lines before the first coded one get
// no prefix.
std::vector<std::string> CCountryDiplomacyView::CarryStatusColours(const std::vector<std::string>& lines)
{
	std::vector<std::string> coloured;
	std::string carried;
	for (const std::string& line : lines)
	{
		if (line.find('\xA7') == std::string::npos)
		{
			coloured.push_back(carried + line);
			continue;
		}
		carried = line.find("\xA7Y") != std::string::npos ? "\xA7Y" : "\xA7W";
		coloured.push_back(line);
	}
	return coloured;
}

// The first row is made before the text is split, because its text box supplies the width, border
// and font for wrapping. Without a box or font the text is split at its own line breaks only.
// Empty text therefore still leaves one row in the list.
void CCountryDiplomacyView::ShowStatusLines(CListBox& list, const std::string& text)
{
	auto* first = new CWindowHandle(GetContext().GetGui(), GetContext().GetGuiParent(), "diplo_info_entry");
	list.AddItem(first, false);
	auto* box = first->GetWindow() != nullptr ? dynamic_cast<CTextBox*>(FindElement(*first->GetWindow(), "text")) : nullptr;
	CFont* font = box != nullptr ? FindGuiFont(GetContext().GetGui().GetGraphics(), box->GetFontName(), "diplo_info_entry")
								 : nullptr;
	std::vector<std::string> lines;
	for (const SWrappedLine& line :
		font != nullptr ? WrapBoxTextLines(text, box->GetMaxWidth(), box->GetBorderSize().x, *font) : SplitTextLines(text))
	{
		// A line may still end in its line break, which would add height to a row that holds
		// exactly one line.
		std::string plain = line.text;
		if (!plain.empty() && plain.back() == '\n')
			plain.pop_back();
		lines.push_back(plain);
	}
	// Only blank lines at the end are dropped; those in the middle stay as spacing between
	// paragraphs.
	while (!lines.empty() && lines.back().empty())
		lines.pop_back();
	CWindowHandle* entry = first;
	const std::vector<std::string> coloured = CarryStatusColours(lines);
	for (std::size_t i = 0; i < coloured.size(); ++i)
	{
		if (i > 0)
		{
			entry = new CWindowHandle(GetContext().GetGui(), GetContext().GetGuiParent(), "diplo_info_entry");
			list.AddItem(entry, false);
		}
		if (entry->GetWindow() != nullptr)
			SetElementText(FindElement(*entry->GetWindow(), "text"), coloured[i]);
	}
}

void CCountryDiplomacyView::UpdateInfo()
{
	if (m_Selected == nullptr)
		return;
	const CFixedWindow* info = FindWindow("info");
	if (CListBox* list = FindList(info, "info_list"))
	{
		list->DeleteAllItems();
		ShowStatusLines(*list, m_Selected->GetDiplomaticStatusText());
		list->SetScope("country_view");
		list->Refresh();
	}
	FillIdeaList();
}

// Needs m_Selected to be set, which UpdateInfo checks before calling.
void CCountryDiplomacyView::FillIdeaList()
{
	CListBox* list = FindList(FindWindow("info"), "ideas");
	if (list == nullptr)
		return;
	list->DeleteAllItems();
	m_IdeaPositions.clear();
	const auto& groups = m_Selected->GetIdeaGroups();
	for (std::size_t i = 0; i < groups.size(); ++i)
	{
		// Groups without a level or without a group object get no row, so row numbers and group
		// positions drift apart. Levels 2, 0, 3 give two rows and m_IdeaPositions 0, 2.
		if (groups[i].second <= 0 || groups[i].first == nullptr)
			continue;
		auto* entry = new CWindowHandle(GetContext().GetGui(), GetContext().GetGuiParent(), "idea_icon_entry");
		if (entry->GetWindow() != nullptr)
		{
			CGuiObject* icon = FindElement(*entry->GetWindow(), "idea_info_icon");
			const std::string sprite = "GFX_idea_" + groups[i].first->GetName() + "_small";
			// The picture is replaced only when the sprite is defined; otherwise the icon stays as
			// its window definition made it.
			if (GetContext().GetGui().GetGraphics().GetSpriteType(sprite) != nullptr)
			{
				SetElementPicture(icon, sprite);
				ShowOrHideElement(icon, true);
			}
			// The level doubles as the frame of the number strip, so level 3 shows frame 3.
			if (auto* strip = dynamic_cast<CIcon*>(FindElement(*entry->GetWindow(), "idea_number_strip")))
				strip->SetFrame(groups[i].second);
		}
		list->AddItem(entry, false);
		m_IdeaPositions.push_back(static_cast<int>(i));
	}
	list->SetScope("country_view");
	list->Refresh();
}

// Replaces the plain name written by SelectCountry with the name and the selected country's
// relation towards the player, such as "Name (-15)".
void CCountryDiplomacyView::UpdateCountryName()
{
	const CCountry* player = GetPlayer();
	if (GetWindow() == nullptr || m_Selected == nullptr || player == nullptr)
		return;
	SetElementText(FindElement(*GetWindow(), "country_name"),
		m_Selected->GetName() + " (" + std::to_string(WholeRelation(*m_Selected, *player)) + ")");
}
