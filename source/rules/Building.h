// A province improvement a country can build: its modifier, cost and time, the conditions for the province, the
// computer player's weight, and its place in an upgrade chain of buildings that share one slot of a province.
#pragma once

#include "core/FixedPoint.h"
#include "effects/MeanTimeToHappen.h"
#include "rules/BuildingModifier.h"
#include "script/Persistent.h"
#include "triggers/AndTrigger.h"

#include <string>

class CCountry;
class CProvince;

class CBuilding : public CPersistent
{
public:
	// Registers the name as a keyword.
	CBuilding(const std::string& name, int index);
	~CBuilding() override = default;
	CBuilding(const CBuilding&) = delete;
	CBuilding& operator=(const CBuilding&) = delete;

	// A definition: nothing is written.
	void WriteMembers(CScriptWriter& writer) const override;
	// The keys of a building block; an unknown key is logged with the file and line and its value skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

	// Every building of the file; false for the "nobuilding" placeholder.
	virtual bool IsValid() const { return true; }
	// 1 at the bottom of a chain, one more per building below; 0 for the placeholder.
	virtual int GetLevel() const { return m_Level; }

	int GetNameId() const { return m_NameId; }
	int GetIndex() const { return m_Index; }
	int GetSlot() const { return m_Slot; }
	const std::string& GetName() const { return m_Name; }
	// The text of "previous" as the file gave it; empty when it gave none.
	const std::string& GetPreviousName() const { return m_PreviousName; }
	// The building one level below: the placeholder at the bottom of a chain, null until the database has
	// read every building.
	const CBuilding* GetPrevious() const { return m_Previous; }
	// The building one level below is a real one.
	bool HasRealPrevious() const;
	int GetCategory() const { return m_Category; }
	bool IsDestroyedOnConquest() const { return m_DestroyOnConquest; }
	bool IsSparedOnCore() const { return m_SpareOnCore; }
	bool IsOnePerCountry() const { return m_OnePerCountry; }
	bool IsOnMap() const { return m_OnMap; }
	const CBuildingModifier& GetModifier() const { return m_Modifier; }
	const CAndTrigger& GetTrigger() const { return m_Trigger; }
	CFixedPoint GetCost() const { return m_Cost; }
	// In days.
	int GetTime() const { return m_Time; }

	// The text of "building_" and the name.
	std::string GetLocalisedName() const;
	// The text of "BUILDING_CATEGORY_" and the category.
	std::string GetCategoryName() const;
	// The computer player's weight for the building in the province, evaluated in a scope of its own.
	float GetAIWillDo(const CProvince& province) const;
	// A positive "fort_level", respectively "depot_level".
	bool IsFort() const;
	bool IsDepot() const;

	// Whether the building may stand in the province: the building below must be there, a one-per-country
	// building may not stand or be under construction elsewhere in the owner's country, and the conditions
	// must hold. A reason, when asked for, receives the text of the failed rule or conditions (none for a
	// missing building below).
	bool IsAllowed(const CProvince& province, std::string* reason = nullptr) const;
	// The description; with a province, the owner's cost and time and what stands in the way; then the
	// modifier's lines.
	std::string GetTooltip(bool showCost, bool showRestrictions, const CProvince* province) const;

	// Set by the database once every building of the file is known.
	void SetPrevious(const CBuilding* previous) { m_Previous = previous; }
	void SetSlot(int slot) { m_Slot = slot; }
	void SetLevel(int level) { m_Level = level; }
	void SetCategory(int category) { m_Category = category; }

private:
	void ReadFlag(CScriptReader& reader, bool& flag);
	// The lines of the restrictions part of the tooltip.
	std::string GetRestrictionsText(const CProvince& province, const CCountry& owner) const;

	int m_NameId;
	int m_Index;
	int m_Slot = 0;
	std::string m_Name;
	std::string m_PreviousName;
	const CBuilding* m_Previous = nullptr;
	int m_Category = -1;
	int m_Level = 1;
	bool m_DestroyOnConquest = false;
	bool m_SpareOnCore = false;
	bool m_OnePerCountry = false;
	bool m_OnMap = false;
	CBuildingModifier m_Modifier;
	CAndTrigger m_Trigger;
	CFixedPoint m_Cost;
	int m_Time = 0;
	CMeanTimeToHappen m_AIWillDo;
};
