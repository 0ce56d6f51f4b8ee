/*
 * Runs one reusable row of the leader selection panel. SetLeader fills it and remembers the leader
 * and the unit by reference; a click looks both up again and passes the leader to the panel's
 * Choose, which posts the command. The row is created once and refilled as the list scrolls.
 */
#include "warviews/LeaderListEntry.h"

#include "core/FixedPoint.h"
#include "core/StringUtils.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "military/Leader.h"
#include "warviews/LeaderSelectionPanel.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	// The constructor connects and the destructor disconnects by this one list, so a name added
	// here is covered by both.
	constexpr const char* LEADER_ROW_TARGETS[] = {"leader_list_entry_panel", "leader_types"};
}

CLeaderListEntry::CLeaderListEntry(CLeaderSelectionPanel& panel, CGuiManager& manager, CScene* parent)
	: CWindowHandle(manager, parent, "leader_entry")
	, m_Panel(panel)
	, m_Callback(this, &CLeaderListEntry::OnClick)
{
	if (GetWindow() == nullptr)
		return;
	for (const char* name : LEADER_ROW_TARGETS)
		if (auto* control = dynamic_cast<CGuiControl*>(FindElement(*GetWindow(), name)))
			control->Connect(&m_Callback);
}

// Runs before the callback member is destroyed, so the controls are not left with a pointer to it.
CLeaderListEntry::~CLeaderListEntry()
{
	if (GetWindow() == nullptr)
		return;
	for (const char* name : LEADER_ROW_TARGETS)
		if (auto* control = dynamic_cast<CGuiControl*>(FindElement(*GetWindow(), name)))
			control->Disconnect(&m_Callback);
}

void CLeaderListEntry::SetLeader(const CLeader& leader, const CObjectRef& unit, int slot)
{
	if (m_Leader.GetPair() == leader.GetPair() && m_Unit == unit && m_Slot == slot)
		return;
	// What the row stands for is stored before the window check, so a click handler never depends
	// on what was drawn.
	m_Leader = CObjectRef(&leader, leader.GetNameKey());
	m_Unit = unit;
	m_Slot = slot;
	const CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	CGuiObject* portrait = FindElement(*window, "leader_types");
	SetLeaderPortrait(portrait, &leader, true);
	if (portrait != nullptr)
		portrait->SetScope("leaderassignment");
	SetElementText(FindElement(*window, "leader_name"), leader.GetName());
	const std::pair<const char*, std::string> figures[] = {{"leader_stat_value_01", IntToString(leader.GetManeuver())},
		{"leader_stat_value_02", IntToString(leader.GetOffensive())},
		{"leader_stat_value_03", IntToString(leader.GetDefensive())},
		{"leader_stat_value_05", IntToString(static_cast<int>(leader.GetTraits().size()))},
		{"leader_stat_value_06", FixedPointToShortString(leader.GetTotalSkill())}};
	for (const auto& [name, text] : figures)
		SetElementText(FindElement(*window, name), text);
}

void CLeaderListEntry::OnClick()
{
	// The leader or the unit may have gone since the row was filled; the click then does nothing.
	const CLeader* leader = CLeader::Find(m_Leader.GetPair());
	if (FindUnit(m_Unit) == nullptr || leader == nullptr)
		return;
	m_Panel.Choose(*leader);
}
