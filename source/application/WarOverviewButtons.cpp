/*
 * Keeps a row of war shields matching the player's enemies and reports clicks on them. Update
 * compares the enemies' country indices with those of the last build and calls Rebuild only when
 * they differ. Each button carries its enemy's index in its scope text, and OnItem turns that text
 * back into a country tag through EnemyOfScope before calling the click action.
 */
#include "application/WarOverviewButtons.h"

#include "core/StringUtils.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/War.h"
#include "maprender/MaskedShieldObject.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/WindowHandle.h"

#include <cstring>

CWarOverviewButtons::CWarOverviewButtons(CGuiManager& gui, CScene* parent, Click click)
	: m_Gui(gui)
	, m_Parent(parent)
	, m_Click(std::move(click))
	, m_ItemCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CWarOverviewButtons::OnItem)
{
	m_Window = gui.CreateWindow("waroverview_buttonlist", parent);
	if (m_Window != nullptr)
		m_Window->Hide();
}

CWarOverviewButtons::~CWarOverviewButtons()
{
	// The items go while m_ItemCallback, which their buttons are connected to, still exists; as
	// the last declared member it would otherwise be destroyed before them.
	m_Items.clear();
	if (m_Window != nullptr)
		m_Window->Release();
}

CCountryTag CWarOverviewButtons::EnemyOfScope(const std::string& scope)
{
	const std::size_t prefix = std::strlen(SCOPE_PREFIX);
	// Only the prefix followed by one to six digits passes, which keeps the number well inside an
	// int: "waroverview_12" gives 12, while "waroverview_" and "waroverview_1234567" give an
	// invalid tag.
	if (scope.size() <= prefix || scope.compare(0, prefix, SCOPE_PREFIX) != 0 ||
		scope.find_first_not_of("0123456789", prefix) != std::string::npos || scope.size() - prefix > 6)
		return CCountryTag();
	const int index = StringToInt(scope.substr(prefix));
	const std::vector<CCountry*>& countries = CountryDatabase::GetInstance()->GetCountries();
	if (index <= 0 || index >= static_cast<int>(countries.size()) || countries[static_cast<std::size_t>(index)] == nullptr)
		return CCountryTag();
	return countries[static_cast<std::size_t>(index)]->GetTag();
}

void CWarOverviewButtons::Update(const CCountryTag& player)
{
	const CCountry* country = player.IsValid() ? player.GetCountry() : nullptr;
	const std::vector<CCountryTag> none;
	const std::vector<CCountryTag>& enemies = country != nullptr ? country->GetEnemies() : none;
	std::vector<int> indices;
	for (const CCountryTag& enemy : enemies)
		indices.push_back(enemy.GetIndex());
	// m_Built lets the first call through even without enemies, when both lists are empty and
	// equal.
	if (m_Built && indices == m_Enemies)
		return;
	Rebuild(player, enemies);
	m_Enemies = indices;
	m_Built = true;
}

void CWarOverviewButtons::Rebuild(const CCountryTag& player, const std::vector<CCountryTag>& enemies)
{
	// The buttons are plain pointers into the items' windows, so they are dropped before the items
	// that hold them.
	m_Buttons.clear();
	m_Items.clear();
	if (m_Window == nullptr)
		return;
	SPoint place = m_Window->GetPosition();
	const CCountry* country = player.GetCountry();
	for (const CCountryTag& enemy : enemies)
	{
		// The country is used without a null test: Update passes an empty enemy list when there is
		// no country, so this loop body is then not reached.
		const CWar* war = country->GetWarWith(enemy);
		if (war == nullptr || !(CWar::LeadsSide(war->GetAttackers(), enemy) || CWar::LeadsSide(war->GetDefenders(), enemy)))
			continue;
		auto item = std::make_unique<CWindowHandle>(m_Gui, m_Parent, "waroverview_shieldItem");
		if (item->GetWindow() == nullptr)
			continue;
		item->SetPosition(place);
		item->Show();
		// Only a shield that was made moves the place on: from x 100 with items 40 wide, shields
		// stand at 100, 140 and 180, and skipped enemies leave no gap.
		place.x += item->GetSize().x;
		CMaskedShieldObject::ShowFlagOn(FindElement(*item->GetWindow(), "waroverview_icon"), enemy.GetIndex());
		if (auto* button = dynamic_cast<CGuiControl*>(FindElement(*item->GetWindow(), "button_war_overview_item")))
		{
			button->Connect(&m_ItemCallback);
			button->SetScope(SCOPE_PREFIX + IntToString(enemy.GetIndex()));
			m_Buttons.push_back(button);
		}
		m_Items.push_back(std::move(item));
	}
}

void CWarOverviewButtons::OnItem(CGuiObject* button)
{
	const CCountryTag enemy = button != nullptr ? EnemyOfScope(button->GetScope()) : CCountryTag();
	if (enemy.IsValid() && m_Click)
		m_Click(enemy);
}
