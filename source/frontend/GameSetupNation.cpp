// The game-setup screen's selected-nation panel and country description.
#include "frontend/GameSetup.h"

#include <algorithm>
#include <iterator>

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/Monarch.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/Relation.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/TextWrap.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "gui/ListBox.h"
#include "gui/OverlappingElementsBox.h"
#include "gui/TextBox.h"
#include "gui/WindowHandle.h"
#include "rules/Localise.h"

namespace
{
// The element names double as the list that is reset to frame 1 when the panel is refreshed.
constexpr const char* GAME_SETUP_RATINGS[] = {"military_value", "economy_value", "diplomacy_value"};
// The middle of the per-cent bar, shown while no country is selected.
constexpr int GAME_SETUP_UNKNOWN_BAR = 50;
// The bar shows the overall rating (1 the strongest) of six in per cent.
constexpr int GAME_SETUP_RATING_STEPS = 6;

// Does nothing when the window has no element of that name or the element is no icon, since the
// cast then gives null.
void SetGameSetupFrame(const CFixedWindow& window, const char* name, int frame)
{
	if (auto* icon = dynamic_cast<CIcon*>(FindElement(window, name)))
		icon->SetFrame(frame);
}
}

// Reads the player's tag from the game state, not from m_LocalPlayer. Null means that no country
// is chosen, and callers must handle it.
const CCountry* CGameSetup::GetLocalCountry() const
{
	const CCountryTag& tag = CGameState::GetInstance()->GetPlayerTag();
	return tag.IsValid() ? tag.GetCountry() : nullptr;
}

// The limit counts bytes and includes the space: a title of 10 and a name of 21 make 32 and are
// shown whole, while a name of 22 makes 33 and is shown alone. The name itself is never cut,
// however long.
std::string CGameSetup::MakeRulerText(const std::string& title, const std::string& name)
{
	const std::string text = title + " " + name;
	return text.size() > MAX_RULER_TEXT ? name : text;
}

// Works in two passes: everything is first set to its state without a country, then overwritten if
// there is one. The war and ally lists are rebuilt here too, so they match the panel after each
// call.
void CGameSetup::RefreshSelectedNation()
{
	CFixedWindow* panel = FindWindow({"right_window", "singleplayer"});
	if (panel == nullptr)
		return;
	m_WarList.clear();
	m_AllyList.clear();
	const CCountry* country = GetLocalCountry();
	for (const char* name : {"selected_nation_label", "selected_fog", "selected_ruler", "selected_nation_status_label"})
		SetElementText(FindElement(*panel, name), std::string());
	// Frame 1 is also what a rating of 0 gives below.
	for (const char* name : GAME_SETUP_RATINGS)
		SetGameSetupFrame(*panel, name, 1);
	SetGameSetupFrame(*panel, "difficultybar", GAME_SETUP_UNKNOWN_BAR);
	if (country != nullptr)
	{
		CViewContext::SetFlagElement(panel->FindButton("player_shield"), country->GetTag().GetIndex());
		SetElementText(FindElement(*panel, "selected_nation_label"), country->GetName());
		SetElementText(FindElement(*panel, "selected_fog"), country->GetGovernmentName());
		// Brings the military ratings of all countries up to date before the selected one's is
		// read.
		for (CCountry* other : CGameState::GetInstance()->GetCountries())
			other->UpdateMilitaryRating();
		// Ratings count from 0 and icon frames from 1, hence the added one.
		SetGameSetupFrame(*panel, "military_value", country->GetMilitaryRating() + 1);
		SetGameSetupFrame(*panel, "economy_value", country->GetEconomyRating() + 1);
		SetGameSetupFrame(*panel, "diplomacy_value", country->GetDiplomacyRating() + 1);
		// Multiplied before the integer division: 1 gives 16, 3 gives 50 and 6 gives 100. Dividing
		// first would give 0 for everything below 6.
		SetGameSetupFrame(*panel, "difficultybar", country->GetDifficulty() * 100 / GAME_SETUP_RATING_STEPS);
		// A country is never its own ally.
		if (const CCoalition* coalition = country->GetCoalition())
			std::copy_if(coalition->GetMembers().begin(), coalition->GetMembers().end(), std::back_inserter(m_AllyList),
				[country](const CCountryTag& member) { return member != country->GetTag(); });
		// Stays invalid unless a relation below names an overlord, and that decides the status
		// line.
		CCountryTag overlord;
		for (const CRelation& relation : country->GetRelations())
		{
			const CCountry* otherCountry = CountryDatabase::GetInstance()->GetCountryByIndex(relation.GetOtherIndex());
			if (otherCountry == nullptr)
				continue;
			const CCountryTag& other = otherCountry->GetTag();
			// War and overlordship are tested separately, so one relation can count for both.
			if (relation.GetWar() != nullptr)
				m_WarList.push_back(other);
			if (relation.IsOverlord())
				overlord = other;
		}
		// Being a subject takes the place of the country's own status text.
		SetElementText(FindElement(*panel, "selected_nation_status_label"),
			overlord.IsValid() ? Localise1("VASSAL_SUBJECT", "LORD", overlord.GetName()) : country->GetStatusText());
		SetElementText(FindElement(*panel, "selected_ruler"), MakeRulerText(country->GetRulerTitle(), country->GetMonarch().GetName()));
	}
	// Also run with empty lists, so that the shields of the country shown before disappear.
	FillFlagBox("wars_flagbox", m_WarList);
	FillFlagBox("allies_flagbox", m_AllyList);
	SetElementText(FindElement(*panel, "wars_label"), country == nullptr ? std::string() : Localise(m_WarList.empty() ? "ATPEACE" : "ATWAR"));
	SetElementText(FindElement(*panel, "allies_label"), country == nullptr ? std::string() : Localise(m_AllyList.empty() ? "NOALLIES" : "ALLIES"));
	// Only an open country tab is selected again; a refresh must not pull the player away from
	// another tab.
	if (m_SelectedTab == TAB_COUNTRY)
		SelectTab(TAB_COUNTRY);
}

void CGameSetup::FillFlagBox(const char* name, const std::vector<CCountryTag>& tags)
{
	auto* box = dynamic_cast<COverlappingElementsBox*>(FindElementIn({"right_window", "singleplayer"}, name));
	CViewContext* context = GetContext();
	if (box == nullptr || context == nullptr)
		return;
	// Must come before the entries are deleted: the box can only tell which shields are its own
	// while it holds them, and the map would otherwise keep pointers to deleted elements. Shortcut
	// shields and those of the other flag box stay.
	std::erase_if(m_ShieldCountries, [box](const auto& shield) { return !shield.second.shortcut && box->Contains(shield.first); });
	box->DeleteAllEntries();
	std::vector<CWindowHandle*> entries;
	for (const CCountryTag& tag : tags)
	{
		auto* entry = new CWindowHandle(context->GetGui(), context->GetGuiParent(), "war_shield_window");
		if (CFixedWindow* window = entry->GetWindow())
		{
			CGuiObject* shield = window->FindButton("war_shield");
			CViewContext::SetFlagElement(shield, tag.GetIndex());
			// Ties the shield to its country; false marks it as belonging to a flag box, so the
			// next fill removes it.
			m_ShieldCountries[shield] = SShield{tag, false};
		}
		entry->SetScope(TOOLTIP_SCOPE);
		entry->Show();
		entries.push_back(entry);
	}
	box->AddEntries(entries);
}

void CGameSetup::RefreshCountryDescription()
{
	CFixedWindow* panel = FindWindow({"right_window", "country_description"});
	auto* list = panel != nullptr ? dynamic_cast<CListBox*>(FindElement(*panel, "country_description_listbox")) : nullptr;
	CViewContext* context = GetContext();
	if (list == nullptr || context == nullptr)
		return;
	// Emptied before the country is looked up, so that having no country leaves a blank list and
	// name.
	list->DeleteAllItems();
	const CCountry* country = GetLocalCountry();
	SetElementText(FindElement(*panel, "country_name"), country != nullptr ? country->GetName() : std::string());
	if (country == nullptr)
		return;
	// The key is the tag's text with a suffix: a tag "ABC" would look up "ABC_TXT".
	const std::string text = LocaliseKey(country->GetTag().GetText() + "_TXT");
	// Each wrapped line becomes a list row of its own.
	for (const SWrappedLine& line : WrapForRow(*context, "country_description_container", "text", 0, text))
	{
		auto* row = new CWindowHandle(context->GetGui(), context->GetGuiParent(), "country_description_container");
		if (row->GetWindow() != nullptr)
			SetElementText(FindElement(*row->GetWindow(), "text"), line.text);
		row->Show();
		list->AddItem(row, false);
	}
	list->Refresh();
}

// The margin is taken off the box's maximum width: a box of 300 with a margin of 20 wraps at 280.
// The scratch row lives until the return, so the box pointer must not be kept beyond it.
std::vector<SWrappedLine> CGameSetup::WrapForRow(CViewContext& context, const char* rowType, const char* textName, int margin,
	const std::string& text) const
{
	// A row made only to read its text box's font and width.
	CWindowHandle scratch(context.GetGui(), context.GetGuiParent(), rowType);
	const auto* box = scratch.GetWindow() != nullptr ? dynamic_cast<CTextBox*>(FindElement(*scratch.GetWindow(), textName)) : nullptr;
	auto* font = box != nullptr ? dynamic_cast<CFont*>(context.GetGui().GetGraphics().GetFont(box->GetFontName())) : nullptr;
	// A font is only found through a box, so the box is not null where it is used. Without a font
	// nothing can be measured, and the text is split without regard to width.
	std::vector<SWrappedLine> lines =
		font != nullptr ? WrapTextLines(text, box->GetMaxWidth() - margin, *font, false) : SplitTextLines(text);
	// Drops one closing line break per line, so "Hello\n" becomes "Hello". A line holding only a
	// break becomes empty but stays in the list, which keeps blank lines between paragraphs. The
	// empty test comes first because back() is undefined on an empty string.
	for (SWrappedLine& line : lines)
		if (!line.text.empty() && line.text.back() == '\n')
			line.text.pop_back();
	return lines;
}
