/*
 * Builds and runs the alert row. The constructor reads the row's start and step from the interface
 * types and makes one hidden window per alert, all sharing one click listener. SetShown turns a
 * condition's result into ShowAlert or HideAlert only when visibility differs from it. Those two
 * share m_Cursor, the next free place, so each show needs exactly one matching hide. Clicks and
 * tooltips go the other way: FindAlert maps an element back to its index, and that entry's member
 * pointer is called.
 */
#include "dialogs/AlertManager.h"

#include <algorithm>

#include "application/Idler.h"
#include "country/Country.h"
#include "country/CommandFields.h"
#include "dialogs/HintManager.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/FixedWindow.h"
#include "graphics/RenderTypes.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "gui/PositionType.h"
#include "map/MapSelection.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Localise.h"

namespace
{
const char* const ALERT_WINDOW_TYPE = "alerticon_window";
const char* const ALERT_ICON = "alerticon";
const char* const ALERT_BANNER = "alerticon_banner";
const char* const ALERT_SCOPE = "alert_scope";

CIcon* AlertIcon(const CFixedWindow& window, const char* name)
{
	return dynamic_cast<CIcon*>(window.Find(GUI_KIND_ICON, name));
}

// A missing type, or one that is not a position type, yields a default point instead of failing.
SPoint AlertPositionType(const CGuiManager& gui, const char* name)
{
	const auto* type = dynamic_cast<const CPositionType*>(gui.FindType(name));
	return type != nullptr ? type->GetPosition() : SPoint{};
}
}

CAlertManager::CAlertManager(CViewContext& context, SOwner owner)
	: m_Context(context)
	, m_Owner(std::move(owner))
	, m_ClickListener(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CAlertManager::OnClick)
{
	m_Start = AlertPositionType(context.GetGui(), "alerticon_startposition");
	m_Cursor = m_Start;
	m_Step = AlertPositionType(context.GetGui(), "alerticon_offset");
	using M = CAlertManager;
	// The index is the array slot, the hint number and, plus one, the icon frame, so reordering
	// these calls also changes pictures and hints.
	AddAlert(0, "alert_deficits", &M::OpenEconomy, &M::DeficitTooltip);
	AddAlert(1, "alert_country_at_war", &M::GoToEnemyCapital, &M::WarTooltip);
	AddAlert(2, "alert_truce_will_expire", &M::OpenDiplomacy, &M::TruceTooltip);
	AddAlert(3, "alert_troops_in_foreign_territory", &M::CycleTroops, &M::TroopsTooltip);
	AddAlert(4, "alert_revoltrisk_in_provinces", &M::CycleRevolts, &M::RevoltTooltip);
	AddAlert(5, "alert_national_decisions", &M::OpenDecisions, &M::DecisionsTooltip);
	AddAlert(6, "alert_blockade", &M::CycleBlockades, &M::BlockadeTooltip);
	AddAlert(7, "alert_unemployed_leaders", &M::CycleLeaderless, nullptr);
	AddAlert(8, "alert_othercountry_victory", &M::OpenVictory, nullptr);
	AddAlert(9, "alert_ourcountry_victory", &M::OpenVictory, nullptr);
	AddAlert(10, "alert_idea_points", &M::OpenPolicies, nullptr);
	AddAlert(11, "alert_out_of_supply", &M::CycleOutOfSupply, &M::SupplyTooltip);
	AddAlert(12, "alert_naval_dominance_missing_cores", &M::CycleMissingCores, &M::NavalCoresTooltip);
	AddAlert(13, "alert_land_dominance_missing_cores", &M::CycleMissingCores, &M::LandCoresTooltip);
	AddAlert(14, "alert_create_coalition", &M::DoNothing, &M::CoalitionTooltip);
}

CAlertManager::~CAlertManager()
{
	for (CAlertEntry& alert : m_Alerts)
	{
		if (alert.m_Window == nullptr)
			continue;
		alert.m_Window->Hide();
		alert.m_Window->Release();
	}
}

void CAlertManager::AddAlert(int index, const char* name, CAlertEntry::ClickAction click, CAlertEntry::TooltipAction tooltip)
{
	// Name, actions and texts are set before the window is made, so they are valid even when its
	// creation fails. The text is localised now, while the description keeps only its key, such as
	// "alert_deficits_delayed".
	CAlertEntry& alert = m_Alerts[index];
	alert.m_Name = name;
	alert.m_Click = click;
	alert.m_BuildTooltip = tooltip;
	alert.m_Tooltip.text = LocaliseKey(alert.m_Name + "_instant");
	alert.m_Tooltip.description = alert.m_Name + "_delayed";
	alert.m_Window = m_Context.GetGui().CreateWindow(ALERT_WINDOW_TYPE, m_Context.GetGuiParent());
	if (alert.m_Window == nullptr)
		return;
	alert.m_Window->SetTypeNameOverride(ALERT_SCOPE);
	if (CIcon* icon = AlertIcon(*alert.m_Window, ALERT_ICON))
	{
		// Alert 0 uses frame 1, alert 1 frame 2. FindAlert compares this frame too, so an icon
		// given another frame no longer answers.
		icon->SetFrame(index + 1);
		icon->Connect(&m_ClickListener);
	}
	if (CIcon* banner = AlertIcon(*alert.m_Window, ALERT_BANNER))
		banner->SetFrame(0);
	alert.m_Window->Hide();
}

void CAlertManager::Update(double now)
{
	// Looked up on each call, before the timer check, so the stored pointer follows a change of
	// the player's tag between tests.
	m_Country = NCommandFields::FindCountry(CGameState::GetInstance()->GetPlayerTag());
	if (m_NextUpdate > now)
		return;
	// Counted from now rather than from the old deadline, so a long pause leads to one test, not
	// several. Without a country the next attempt also waits the full interval.
	m_NextUpdate = now + UPDATE_SECONDS;
	if (m_Country != nullptr)
		Evaluate(*m_Country);
}

// Acting on a condition that has not changed would move the cursor again and replay the sound.
void CAlertManager::SetShown(int index, bool holds)
{
	const bool shown = m_Alerts[index].IsShown();
	if (holds && !shown)
		ShowAlert(index);
	else if (!holds && shown)
		HideAlert(index);
}

void CAlertManager::PlaceAt(CAlertEntry& alert, int x)
{
	alert.m_X = x;
	if (alert.m_Window != nullptr)
		alert.m_Window->SetPosition(SPoint{alert.m_X, alert.m_Y});
}

void CAlertManager::ShowAlert(int index)
{
	CAlertEntry& alert = m_Alerts[index];
	// Shown where it was made, under the panels opened since, which cover the row.
	if (alert.m_Window != nullptr)
		alert.m_Window->Show();
	// PlaceAt takes y from the entry, so it must be set first.
	alert.m_Y = m_Cursor.y;
	PlaceAt(alert, m_Cursor.x);
	m_Cursor.x += m_Step.x;
	m_Context.PlaySound("alert");
	CHintManager::GetInstance().ShowHint("alert_type" + std::to_string(index), alert.m_Window, true);
}

void CAlertManager::HideAlert(int index)
{
	CAlertEntry& hidden = m_Alerts[index];
	if (hidden.m_Window != nullptr)
		hidden.m_Window->Hide();
	// The hidden entry keeps its m_X, which marks the gap to close. With a step of 40 and icons at
	// 100, 140 and 180, hiding the one at 140 moves the last to 140 and the cursor from 220 to
	// 180. The comparison relies on a positive step.
	for (CAlertEntry& alert : m_Alerts)
	{
		if (alert.IsShown() && alert.m_X > hidden.m_X)
			PlaceAt(alert, alert.m_X - m_Step.x);
	}
	m_Cursor.x -= m_Step.x;
}

int CAlertManager::GetExtent() const
{
	// Showing and hiding move the cursor only in x, so a row with icons is m_Step.y high.
	return m_Cursor.x == m_Start.x ? 0 : m_Step.y + m_Cursor.y - m_Start.y;
}

void CAlertManager::AddShownBoxes(std::vector<SRect>& boxes) const
{
	for (const CAlertEntry& alert : m_Alerts)
		if (alert.m_Window != nullptr && alert.m_Window->IsVisible())
		{
			// Position and size become two corners: a window at 10, 20 sized 30 by 40 gives 10,
			// 20, 40, 60.
			const SPoint at = alert.m_Window->GetPosition();
			const SPoint size = alert.m_Window->GetSize();
			boxes.push_back(SRect{at.x, at.y, at.x + size.x, at.y + size.y});
		}
}

int CAlertManager::FindAlert(const CGuiObject& element) const
{
	const auto* icon = dynamic_cast<const CIcon*>(&element);
	for (int index = 0; index < ALERT_COUNT; ++index)
	{
		const CFixedWindow* window = m_Alerts[index].m_Window;
		if (window == nullptr)
			continue;
		// The icon must match by identity and frame, the banner by identity alone. A banner that
		// is not found is null and so never equals the element.
		if ((icon != nullptr && AlertIcon(*window, ALERT_ICON) == icon && icon->GetFrame() == index + 1) ||
			AlertIcon(*window, ALERT_BANNER) == &element)
			return index;
	}
	return -1;
}

CTooltipInfo CAlertManager::GetTooltip(const CGuiObject& element) const
{
	const int index = FindAlert(element);
	if (index < 0)
		return {};
	const CAlertEntry& alert = m_Alerts[index];
	return alert.m_BuildTooltip != nullptr ? (this->*alert.m_BuildTooltip)() : alert.m_Tooltip;
}

// m_Click is called without a null check, so each alert needs an action; one with nothing to do
// registers DoNothing.
void CAlertManager::OnClick(CGuiObject* element)
{
	const int index = element != nullptr ? FindAlert(*element) : -1;
	if (index >= 0)
		(this->*m_Alerts[index].m_Click)();
}

void CAlertManager::SelectPreviousUnit(const std::vector<CUnit*>& units)
{
	CIdler& state = m_Context.GetState();
	const CMapSelection& selected = state.GetSelection();
	CUnit* current = selected.IsEmpty() ? nullptr : dynamic_cast<CUnit*>(*selected.begin());
	// Chosen before the selection is cleared, because the current unit comes from it. For units A,
	// B, C repeated clicks give C, B, A, then C again.
	CUnit* unit = PreviousOf(units, current);
	// An empty list returns the current unit, so the second test leaves the selection and camera
	// alone.
	if (unit == nullptr || units.empty())
		return;
	state.ClearSelection();
	state.AddToSelection(unit);
	if (unit->GetLocation() != nullptr)
		state.CenterCameraOn(*unit->GetLocation());
}

CProvince* CAlertManager::GetShownProvince() const
{
	const int id = m_Owner.shownProvince ? m_Owner.shownProvince() : 0;
	return id > 0 ? CGameState::GetInstance()->FindProvince(id) : nullptr;
}

void CAlertManager::SelectPreviousProvince(const std::vector<CProvince*>& provinces)
{
	// Steps from the province the owner reports, not from the selection, so repeated clicks
	// advance only when that report follows the newly selected province.
	CProvince* province = PreviousOf(provinces, GetShownProvince());
	if (province == nullptr)
		return;
	CIdler& state = m_Context.GetState();
	state.ClearSelection();
	state.AddToSelection(province);
	state.CenterCameraOn(*province);
}
