// The base of everything the computer player thinks with: a numbered object with a countdown to its next
// thought, and the hooks through which the AI event table tells it what happened in the game.
#pragma once

#include "script/Persistent.h"

class CCountryTag;
class CProvince;
class CUnit;

class CAIObject : public CPersistent
{
public:
	CAIObject() = default;
	~CAIObject() override;
	CAIObject(const CAIObject&) = delete;
	CAIObject& operator=(const CAIObject&) = delete;

	// The object's number within its country's tree; 0 until it is attached.
	int GetId() const { return m_Id; }
	// Takes the next number of the tree it belongs to.
	virtual void NewDynamicId() {}

	virtual bool IsActive() const { return true; }
	// Counts the countdown down and thinks when it reaches exactly 0.
	virtual void Tick();
	virtual void Think() {}
	void SetCountdown(int ticks) { m_Countdown = ticks; }
	int GetCountdown() const { return m_Countdown; }

	// Hooks of the AI event table; the unit's own agent hears a unit event before the subscribers.
	virtual void OnArmyMoved(CUnit*) {}
	virtual void OnNavyMoved(CUnit*) {}
	virtual void OnArmyCreated(CUnit*) {}
	virtual void OnNavyCreated(CUnit*) {}
	virtual void OnArmyRemoved(CUnit*) {}
	virtual void OnNavyRemoved(CUnit*) {}
	virtual void OnOwnArmyMoved(CUnit*) {}
	virtual void OnOwnNavyMoved(CUnit*) {}
	virtual void OnProvinceOwnerChanged(const CCountryTag&, CProvince*) {}
	virtual void OnWarLeft(const CCountryTag&, const CCountryTag&) {}
	virtual void OnWarJoined(const CCountryTag&, const CCountryTag&) {}

	// Enters the object in a row of the AI event table, at its front or its end; leaves every entry of a row.
	void Subscribe(int row, bool atFront);
	void Unsubscribe(int row);

protected:
	void SetId(int id) { m_Id = id; }

private:
	int m_Id = 0;
	int m_Countdown = 0;
};
