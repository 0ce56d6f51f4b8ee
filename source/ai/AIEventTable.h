// The process-wide table through which the game tells the computer player's agents and plans about units made,
// moved and deleted, wars joined and left, and provinces changing hands. Each row is one kind of event.
#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <vector>

class CAIObject;
class CCountryTag;
class CProvince;
class CUnit;

class CAIEventTable
{
public:
	static constexpr int NUM_ROWS = 29;
	enum ERow : int
	{
		ROW_ARMY_MOVED = 0,
		ROW_NAVY_MOVED = 1,
		ROW_ARMY_CREATED = 4,
		ROW_NAVY_CREATED = 5,
		ROW_ARMY_REMOVED = 6,
		ROW_NAVY_REMOVED = 7,
		ROW_WAR_LEFT = 15,
		ROW_WAR_JOINED = 16,
		ROW_PROVINCE_OWNER_CHANGED = 19,
	};
	using UnitHook = void (CAIObject::*)(CUnit*);
	using WarHook = void (CAIObject::*)(const CCountryTag&, const CCountryTag&);

	static CAIEventTable& GetInstance();

	// Rows outside the table are ignored.
	void Subscribe(CAIObject* object, int row, bool atFront);
	void Unsubscribe(CAIObject* object, int row);
	void UnsubscribeAll(CAIObject* object);
	int GetCount(int row) const;

	// The unit's own agent hears first, outside the lock; then every subscriber of the row.
	void Notify(int row, UnitHook hook, CUnit* unit);
	// Every subscriber of the row, with both arguments.
	void Notify(int row, WarHook hook, const CCountryTag& first, const CCountryTag& second);
	void NotifyProvinceOwnerChanged(const CCountryTag& previousOwner, CProvince* province);

private:
	CAIEventTable() = default;
	// Calls every entry the row holds when the notification starts and still holds when its turn comes: one
	// that leaves is not called, one that comes is not called either, and the others each hear it once.
	void NotifyRow(int row, const std::function<void(CAIObject&)>& call);

	mutable std::recursive_mutex m_Lock;
	std::array<std::vector<CAIObject*>, NUM_ROWS> m_Rows;
};

// A new army or navy: its agent takes it, the subscribers hear of it, and an army nobody took goes to the King.
void AINotifyArmyCreated(CUnit* army);
void AINotifyNavyCreated(CUnit* navy);
// A unit about to be deleted leaves its agent, then the subscribers hear of it.
void AINotifyArmyRemoved(CUnit* army);
void AINotifyNavyRemoved(CUnit* navy);
// A unit that entered a province during its movement.
void AINotifyUnitMoved(CUnit* unit);
// A new unit that appeared in a province: created, then moved there.
void AINotifyUnitCreated(CUnit* unit);
