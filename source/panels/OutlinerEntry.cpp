/*
 * Holds what the rows share: making the window, hooking up the click, finding child elements and
 * reaching the game state and the map. Child lookups go through FindChild, which gives null when
 * the window could not be made. Category titles are resolved here as well.
 */
#include "panels/OutlinerEntry.h"

#include "application/Idler.h"
#include "core/Date.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "map/Province.h"
#include "rules/Localise.h"

#include <array>

namespace
{
	// The index is the category number, so the order must not change; the empty slot 0 keeps 1 to
	// 15 aligned.
	const std::array<const char*, 16> OUTLINER_CATEGORY_KEYS = {"", "CITIES", "GARRISONS", "SIEGES", "ENEMY_SIEGES",
		"COMBATS", "SUPPLY_AREAS", "ARMY_RECRUITMENTS", "NAVY_RECRUITMENTS", "BUILDING_CONSTRUCTIONS", "NAVAL_COMBAT",
		"ARMIES", "NAVIES", "FE_PLAYERS", "RALLYPOINTS_LAND", "RALLYPOINTS_NAVAL"};
}

std::string GetOutlinerCategoryTitle(int category)
{
	if (category < 1 || category >= static_cast<int>(OUTLINER_CATEGORY_KEYS.size()))
		return std::string();
	return Localise(OUTLINER_CATEGORY_KEYS[category]);
}

// OnClick is virtual, so the member pointer bound here reaches the derived row's override.
COutlinerEntry::COutlinerEntry(CViewContext& context, const std::string& windowType, bool clickable)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), windowType)
	, m_Context(context)
	, m_Click(this, &COutlinerEntry::OnClick)
{
	if (GetWindow() == nullptr)
		return;
	SetScope("outliner");
	if (clickable)
		if (auto* button = dynamic_cast<CGuiControl*>(FindChild("outliner_standard")))
			button->Connect(&m_Click);
}

COutlinerEntry::~COutlinerEntry() = default;

bool COutlinerEntry::OwnsElement(const CGuiObject& element) const
{
	return Contains(&element);
}

int COutlinerEntry::GetDaysUntil(const CDate& date)
{
	// Each date is cut to a whole day before subtracting: from 23:00 to 01:00 the next day counts
	// as 1, though only two hours pass. A date already past gives a negative number.
	const auto day = [](const CDate& d) { return (d.GetHours() - CDate::YEAR_ZERO) / CDate::HOURS_PER_DAY; };
	return day(date) - day(CGameState::GetInstance()->GetDate());
}

CIdler& COutlinerEntry::GetState() const
{
	return m_Context.GetState();
}

const CCountryTag& COutlinerEntry::GetPlayerTag() const
{
	return m_Context.GetPlayerTag();
}

CGuiObject* COutlinerEntry::FindChild(const std::string& name) const
{
	return GetWindow() != nullptr ? FindElement(*GetWindow(), name) : nullptr;
}

void COutlinerEntry::SetChildText(const std::string& name, const std::string& text) const
{
	SetElementText(FindChild(name), text);
}

bool COutlinerEntry::IsChildNamed(const CGuiObject& element, std::initializer_list<const char*> names) const
{
	// A name with no child yields null, which cannot match the element.
	for (const char* name : names)
		if (FindChild(name) == &element)
			return true;
	return false;
}

CProvince* COutlinerEntry::FindProvince(int provinceId)
{
	return CGameState::GetInstance()->FindProvince(provinceId);
}

void COutlinerEntry::CenterOnProvince(const CProvince& province) const
{
	GetState().GoToProvinceById(province.GetId());
}

void COutlinerEntry::SelectProvince(CProvince& province) const
{
	// The test keeps a province that is already registered from being added again.
	if (!province.IsRegistered())
		GetState().AddToSelection(&province);
}
