/*
 * Carries game events to the computer player's subscribed objects, one row for each kind of event.
 * The AINotify functions settle which agent holds the unit, choose the row and hook for an army or
 * a navy, and call Notify, which reaches the unit's own agent before NotifyRow walks the
 * subscribers. The single table holds plain pointers it does not own, so an object must leave its
 * rows before it is destroyed.
 */
#include "ai/AIEventTable.h"

#include "ai/AIAgent.h"
#include "ai/AIController.h"
#include "country/Country.h"
#include "map/Province.h"
#include "military/Unit.h"

#include <algorithm>

CAIEventTable& CAIEventTable::GetInstance()
{
	static CAIEventTable table;
	return table;
}

void CAIEventTable::Subscribe(CAIObject* object, int row, bool atFront)
{
	// The same object subscribed twice stands in the row twice and is called twice; Unsubscribe
	// then removes both entries at once.
	if (row < 0 || row >= NUM_ROWS)
		return;
	std::lock_guard<std::recursive_mutex> lock(m_Lock);
	std::vector<CAIObject*>& entries = m_Rows[static_cast<std::size_t>(row)];
	entries.insert(atFront ? entries.begin() : entries.end(), object);
}

void CAIEventTable::Unsubscribe(CAIObject* object, int row)
{
	if (row < 0 || row >= NUM_ROWS)
		return;
	std::lock_guard<std::recursive_mutex> lock(m_Lock);
	std::erase(m_Rows[static_cast<std::size_t>(row)], object);
}

void CAIEventTable::UnsubscribeAll(CAIObject* object)
{
	std::lock_guard<std::recursive_mutex> lock(m_Lock);
	for (std::vector<CAIObject*>& entries : m_Rows)
		std::erase(entries, object);
}

int CAIEventTable::GetCount(int row) const
{
	if (row < 0 || row >= NUM_ROWS)
		return 0;
	std::lock_guard<std::recursive_mutex> lock(m_Lock);
	return static_cast<int>(m_Rows[static_cast<std::size_t>(row)].size());
}

void CAIEventTable::NotifyRow(int row, const std::function<void(CAIObject&)>& call)
{
	if (row < 0 || row >= NUM_ROWS)
		return;
	// The lock is held while the hooks run, so other threads wait until the whole row has heard.
	// It is recursive because a hook may subscribe or unsubscribe on this same thread.
	std::lock_guard<std::recursive_mutex> lock(m_Lock);
	const std::vector<CAIObject*>& entries = m_Rows[static_cast<std::size_t>(row)];
	// The copy keeps the loop valid while hooks change the row, and the reference shows the row as
	// it is now. With A, B and C in the row, if A's hook removes B and adds D, then C is still
	// called but B and D are not.
	const std::vector<CAIObject*> snapshot = entries;
	for (CAIObject* object : snapshot)
	{
		if (std::find(entries.begin(), entries.end(), object) != entries.end())
			call(*object);
	}
}

void CAIEventTable::Notify(int row, UnitHook hook, CUnit* unit)
{
	if (CAIAgent* agent = unit->GetAgent())
		(agent->*hook)(unit);
	NotifyRow(row, [hook, unit](CAIObject& object) { (object.*hook)(unit); });
}

void CAIEventTable::Notify(int row, WarHook hook, const CCountryTag& first, const CCountryTag& second)
{
	NotifyRow(row, [&](CAIObject& object) { (object.*hook)(first, second); });
}

void CAIEventTable::NotifyProvinceOwnerChanged(const CCountryTag& previousOwner, CProvince* province)
{
	if (!previousOwner.IsValid())
		return;
	NotifyRow(ROW_PROVINCE_OWNER_CHANGED,
		[&](CAIObject& object) { object.OnProvinceOwnerChanged(previousOwner, province); });
}

namespace
{
// The King of the unit's country when the computer leads it and the King is active.
CAIAgent* ActiveKingOf(const CUnit& unit)
{
	const CCountry* country = unit.GetCountry().GetIndex() > 0 ? unit.GetCountry().GetCountry() : nullptr;
	const CAIController* controller = country != nullptr ? country->GetAIController() : nullptr;
	CAIAgent* king = controller != nullptr ? controller->GetKing() : nullptr;
	return king != nullptr && king->IsActive() ? king : nullptr;
}

void NotifyCreated(CUnit* unit, bool army)
{
	if (CAIAgent* agent = unit->GetAgent())
	{
		if (army)
			agent->AddArmy(unit);
		else
			agent->AddNavy(unit);
	}
	CAIEventTable& table = CAIEventTable::GetInstance();
	if (army)
		table.Notify(CAIEventTable::ROW_ARMY_CREATED, &CAIObject::OnArmyCreated, unit);
	else
		table.Notify(CAIEventTable::ROW_NAVY_CREATED, &CAIObject::OnNavyCreated, unit);
	// Asked again after the notification, because a subscriber may have taken the unit meanwhile;
	// the King gets only what is still unheld.
	if (unit->GetAgent() != nullptr)
		return;
	if (CAIAgent* king = ActiveKingOf(*unit))
	{
		if (army)
			king->AddArmy(unit);
		else
			king->AddNavy(unit);
	}
}

void NotifyRemoved(CUnit* unit, bool army)
{
	if (CAIAgent* agent = unit->GetAgent())
	{
		// Cleared before the notification, so Notify finds no agent on the unit and the former
		// holder hears the removal only if it subscribes to the row.
		unit->SetAgent(nullptr);
		if (army)
			agent->RemoveArmy(unit);
		else
			agent->RemoveNavy(unit);
	}
	CAIEventTable& table = CAIEventTable::GetInstance();
	if (army)
		table.Notify(CAIEventTable::ROW_ARMY_REMOVED, &CAIObject::OnArmyRemoved, unit);
	else
		table.Notify(CAIEventTable::ROW_NAVY_REMOVED, &CAIObject::OnNavyRemoved, unit);
}
}

void AINotifyArmyCreated(CUnit* army)
{
	NotifyCreated(army, true);
}

void AINotifyNavyCreated(CUnit* navy)
{
	NotifyCreated(navy, false);
}

void AINotifyArmyRemoved(CUnit* army)
{
	NotifyRemoved(army, true);
}

void AINotifyNavyRemoved(CUnit* navy)
{
	NotifyRemoved(navy, false);
}

void AINotifyUnitMoved(CUnit* unit)
{
	CAIEventTable& table = CAIEventTable::GetInstance();
	if (unit->IsArmy())
		table.Notify(CAIEventTable::ROW_ARMY_MOVED, &CAIObject::OnArmyMoved, unit);
	else
		table.Notify(CAIEventTable::ROW_NAVY_MOVED, &CAIObject::OnNavyMoved, unit);
}

void AINotifyUnitCreated(CUnit* unit)
{
	if (unit->IsArmy())
		AINotifyArmyCreated(unit);
	else
		AINotifyNavyCreated(unit);
	// The move comes second so that whoever took the unit on creation is already its agent and
	// hears of it.
	AINotifyUnitMoved(unit);
}
