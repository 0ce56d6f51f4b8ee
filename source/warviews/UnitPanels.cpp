/*
 * Keeps the panels on the screen in step with the selected units. Update first lets
 * SelectionChanged compare the selection with the one last seen, then lets CheckPendingNewUnit add
 * an awaited unit, and only then chooses between hiding the panels, ShowOne and ShowSeveral. Unit
 * views are reused by position rather than tied to a unit. FindTooltip passes an element on to the
 * first panel that claims it.
 */
#include "warviews/UnitPanels.h"

#include <algorithm>

#include "application/Idler.h"
#include "application/UnitListPanel.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/FixedWindow.h"
#include "core/StringUtils.h"
#include "gui/DeclaredControls.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/WindowType.h"
#include "military/MergeUnitsCommand.h"
#include "military/Unit.h"
#include "panels/ViewHelpers.h"
#include "rules/Localise.h"
#include "rules/SubUnitTypeCounts.h"
#include "script/ValueText.h"
#include "script/IdRegistry.h"
#include "warviews/FlankDesigner.h"
#include "warviews/LeaderSelectionPanel.h"
#include "warviews/ReorgWindow.h"
#include "warviews/SingleUnitPanel.h"
#include "warviews/SubUnitDetailWindow.h"
#include "warviews/UnitView.h"

namespace
{
	// How far each further unit panel stands from the one before it, and the room between rows of panels, the army
	// list and the reorganisation windows.
	constexpr SPoint PANEL_CASCADE{252, 0};
	constexpr int PANEL_GAP = 4;
	const char* const UNIT_PANEL_TYPE = "unitpanel";
	const char* const UNIT_LIST_TYPE = CUnitListPanel::WINDOW_TYPE;

	const CWindowType* FindWindowType(const CViewContext& context, const char* name)
	{
		return dynamic_cast<const CWindowType*>(context.GetGui().FindType(name));
	}
	constexpr int HOURS_PER_DAY = 24;

	int DayOf(const CDate& date)
	{
		return date.GetHours() / HOURS_PER_DAY;
	}
}

// Members are built in the order of their declaration, so the single-unit panel receives this
// object when only the context and the leader panel are ready; its constructor must not reach for
// the rest.
CUnitPanels::CUnitPanels(CViewContext& context)
	: m_Context(context)
	, m_LeaderPanel(std::make_unique<CLeaderSelectionPanel>(context))
	, m_SingleUnitPanel(std::make_unique<CSingleUnitPanel>(*this))
	, m_ReorgWindow(std::make_unique<CReorgWindow>(context))
{
}

// The unit views and the single-unit panel hold on to this object and its leader panel, so the
// leader panel goes last.
CUnitPanels::~CUnitPanels()
{
	m_UnitViews.clear();
	m_ReorgWindow.reset();
	m_SingleUnitPanel.reset();
	m_LeaderPanel.reset();
}

CIdler& CUnitPanels::GetState() const
{
	return m_Context.GetState();
}

std::vector<CUnit*> CUnitPanels::GetSelectedUnits() const
{
	std::vector<CUnit*> units;
	for (CTooltipSource* item : GetState().GetSelection())
		if (auto* unit = dynamic_cast<CUnit*>(item))
			units.push_back(unit);
	return units;
}

void CUnitPanels::SelectionChanged()
{
	const std::vector<CUnit*> units = GetSelectedUnits();
	std::vector<CIdPair> pairs;
	for (const CUnit* unit : units)
		pairs.push_back(unit->GetPair());
	// Ids are compared in order, so the same units selected in another order count as a change.
	if (pairs == m_LastSelection)
		return;
	m_LastSelection = std::move(pairs);
	m_SelectionChanged = true;
	m_PendingNewUnit = CIdPair();
	if (units.size() != 2 || units[0]->GetKind() != units[1]->GetKind())
		m_ReorgWindow->Close();
}

void CUnitPanels::SetPendingNewUnit(const CIdPair& id)
{
	// Takes note of any unseen change first; otherwise the next Update would find it and clear the
	// id set here.
	SelectionChanged();
	m_PendingNewUnit = id;
	m_PendingSince = CGameState::GetInstance()->GetDate();
}

void CUnitPanels::CheckPendingNewUnit()
{
	if (m_PendingNewUnit.IsNull())
		return;
	auto* unit = dynamic_cast<CUnit*>(FindObjectById(m_PendingNewUnit));
	if (unit == nullptr)
	{
		// The wait ends by calendar day, not after 24 hours: ordered at hour 263 (day 10), it is
		// dropped at hour 264 (day 11). The lookup above comes first, so a unit that exists by
		// then is still taken.
		if (DayOf(CGameState::GetInstance()->GetDate()) > DayOf(m_PendingSince))
			m_PendingNewUnit = CIdPair();
		return;
	}
	m_PendingNewUnit = CIdPair();
	GetState().AddToSelection(unit);
	// Records the enlarged selection now, so that the same Update gives the new unit its panel.
	SelectionChanged();
	OpenReorgForSelection();
}

void CUnitPanels::OpenReorgForSelection()
{
	const std::vector<CUnit*> units = GetSelectedUnits();
	if (units.size() == 2)
		OpenReorg(*units[0], *units[1]);
}

void CUnitPanels::OpenReorg(CUnit& first, CUnit& second)
{
	m_ReorgWindow->Open(first, second);
	m_ReorgWindow->SetPosition(GetReorgPosition());
	m_ReorgWindow->Show();
	m_ReorgWindow->KeepUnderIcons(UNIT_LIST_TYPE);
}

void CUnitPanels::SetUnitPanels(const std::vector<CUnit*>& units)
{
	for (std::size_t i = 0; i < units.size(); ++i)
	{
		if (i < m_UnitViews.size())
			m_UnitViews[i]->SetUnit(units[i]);
		else
			m_UnitViews.push_back(std::make_unique<CUnitView>(units[i], *this));
	}
	// Only ever shrinks, so no empty pointers are added: five views for three units lose the last
	// two.
	m_UnitViews.resize(std::min(m_UnitViews.size(), units.size()));
	PlaceUnitPanels();
}

void CUnitPanels::PlaceUnitPanels()
{
	if (m_UnitViews.empty() || m_UnitViews[0]->GetWindow() == nullptr)
		return;
	if (m_UnitViews.size() == 1)
	{
		m_Context.PlaceUnderIcons(*m_UnitViews[0]->GetWindow());
		return;
	}
	const SPoint start = GetSeveralPanelsStart();
	const int screenWidth = m_Context.GetGui().GetScreenSize().x;
	SPoint at = start;
	for (const auto& view : m_UnitViews)
		if (CFixedWindow* window = view->GetWindow())
		{
			const SPoint size = window->GetSize();
			// With a start of 300, a width of 250 and a screen of 1024, panels stand at 300 and
			// 552; the third would end at 804 + 250 = 1054 and opens a new row at 300. The first
			// test keeps a panel too wide for the screen from leaving an empty row.
			if (at.x != start.x && at.x + size.x > screenWidth)
				at = SPoint{start.x, at.y + size.y + PANEL_GAP};
			window->SetPosition(at);
			m_Context.KeepUnderIcons(*window, UNIT_LIST_TYPE);
			at = SPoint{at.x + PANEL_CASCADE.x, at.y + PANEL_CASCADE.y};
		}
}

SPoint CUnitPanels::GetSeveralPanelsStart() const
{
	const CWindowType* list = FindWindowType(m_Context, UNIT_LIST_TYPE);
	if (list == nullptr)
	{
		const CWindowType* panel = FindWindowType(m_Context, UNIT_PANEL_TYPE);
		return panel != nullptr ? panel->GetPosition() : SPoint();
	}
	// The list stands under the icons below the top bar, as the panels level with it do.
	return SPoint{list->GetPosition().x + list->GetSize().x + PANEL_GAP, std::max(list->GetPosition().y, m_Context.GetIconsBottom())};
}

SPoint CUnitPanels::GetReorgPosition() const
{
	const CWindowType* panel = FindWindowType(m_Context, UNIT_PANEL_TYPE);
	const SPoint start = GetSeveralPanelsStart();
	// With a start at y 50 and a panel height of 100 this gives 154; a missing panel type counts
	// as height 0.
	return SPoint{start.x, start.y + (panel != nullptr ? panel->GetSize().y : 0) + PANEL_GAP};
}

void CUnitPanels::HideAll()
{
	for (auto& view : m_UnitViews)
		view->Hide();
	m_SingleUnitPanel->Hide();
	m_ReorgWindow->Close();
}

void CUnitPanels::ShowOne(CUnit& unit)
{
	m_ReorgWindow->Close();
	m_SingleUnitPanel->SetUnit(&unit);
	m_SingleUnitPanel->Show();
	m_SingleUnitPanel->Refresh();
	SetUnitPanels({&unit});
	// SetUnitPanels has just left exactly one view, so index 0 exists.
	m_UnitViews[0]->Show();
	m_UnitViews[0]->Refresh();
}

void CUnitPanels::ShowSeveral(const std::vector<CUnit*>& units)
{
	m_SingleUnitPanel->Hide();
	if (m_SelectionChanged)
		SetUnitPanels(units);
	for (auto& view : m_UnitViews)
	{
		view->Show();
		view->Refresh();
	}
	if (m_ReorgWindow->IsOpen() && !m_ReorgWindow->Refresh())
		m_ReorgWindow->Close();
}

void CUnitPanels::Update()
{
	SelectionChanged();
	CheckPendingNewUnit();
	// Read only now, because CheckPendingNewUnit may have added a unit.
	const std::vector<CUnit*> units = GetSelectedUnits();
	const bool inBattle = std::any_of(units.begin(), units.end(), [](const CUnit* unit) { return unit->IsInCombat(); });
	if (units.empty())
	{
		HideAll();
		m_UnitViews.clear();
	}
	else if (inBattle)
		HideAll();
	else if (units.size() == 1)
		ShowOne(*units[0]);
	else
		ShowSeveral(units);
	m_SelectionChanged = false;
}

// A single selected unit can count as two, its unit view and the single-unit panel.
int CUnitPanels::CountShownPanels() const
{
	const auto views = std::count_if(m_UnitViews.begin(), m_UnitViews.end(), [](const auto& view) { return view->IsVisible(); });
	return static_cast<int>(views) + (m_SingleUnitPanel->IsVisible() ? 1 : 0);
}

bool CUnitPanels::FindTooltip(const CGuiObject& element, CTooltipInfo& info) const
{
	for (const auto& view : m_UnitViews)
		if (view->IsVisible() && view->GetWindow()->Contains(&element))
		{
			info = view->GetTooltip(element);
			return true;
		}
	if (m_ReorgWindow->IsOpen() && element.GetScope() == "reorgpanel")
	{
		info = m_ReorgWindow->GetTooltip(element);
		return true;
	}
	// Asked before the single-unit panel. Elements with that panel's own scope are left to the
	// next branch, which accepts them by scope even when its window does not contain them.
	if (m_SingleUnitPanel->GetFlankDesigner().Holds(element) && element.GetScope() != "SingleUnitPanel")
	{
		info = m_SingleUnitPanel->GetFlankDesignerTooltip(element);
		return true;
	}
	if (m_SingleUnitPanel->IsVisible() && (m_SingleUnitPanel->GetWindow()->Contains(&element) ||
		element.GetScope() == "SingleUnitPanel"))
	{
		info = m_SingleUnitPanel->GetTooltip(element);
		return true;
	}
	if (m_SingleUnitPanel->GetDetailWindow().IsVisible() && m_SingleUnitPanel->GetDetailWindow().GetWindow()->Contains(&element))
	{
		info = m_SingleUnitPanel->GetDetailWindow().GetTooltip(element);
		return true;
	}
	return false;
}
