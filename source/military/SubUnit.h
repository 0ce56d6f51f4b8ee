// One regiment of an army or one squadron of a navy: what changes during play (strength, morale, experience,
// name, country, unit) on top of its brigade template, and, once it is gone, when, why and by whom.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "script/Id.h"
#include "script/ObjectRef.h"

#include <string>
#include <vector>

class CBrigade;
class CSubUnitDefinition;
class CUnit;

class CSubUnit : public CId
{
public:
	// Why a sub-unit was destroyed.
	static constexpr int DEATH_ALIVE = 0;
	static constexpr int DEATH_ATTRITION = 2;
	static constexpr int DEATH_DISBANDED = 3;
	static constexpr int DEATH_COMBAT = 4;
	static constexpr int DEATH_LOST_AT_SEA = 5;

	// Full morale, no strength, of no country, of the brigade database's default template.
	CSubUnit();
	~CSubUnit() override = default;
	CSubUnit(const CSubUnit&) = delete;
	CSubUnit& operator=(const CSubUnit&) = delete;

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Registers the id read (raising the unit id counter), or draws a new one.
	void PostRead() override;

	const std::string& GetName() const { return m_Name; }
	void SetName(const std::string& name) { m_Name = name; }
	const CCountryTag& GetCountry() const { return m_Country; }
	void SetCountry(const CCountryTag& country) { m_Country = country; }
	CUnit* GetUnit() const { return m_Unit; }
	void SetUnit(CUnit* unit) { m_Unit = unit; }
	// The object whose planning list holds the sub-unit.
	const void* GetHolder() const { return m_Holder; }
	void SetHolder(const void* holder) { m_Holder = holder; }

	const CBrigade* GetTemplate() const { return m_Template; }
	const CSubUnitDefinition& GetDefinition() const { return *m_Definition; }
	// The template, its definition and full strength.
	void SetTemplate(const CBrigade* brigade);
	// The name of the template's definition.
	std::string GetDefinitionName() const;

	bool IsLand() const;
	bool IsNaval() const { return !IsLand(); }
	int GetType() const;
	CFixedPoint GetSpeed() const;
	CFixedPoint GetAttack(int phase) const;
	CFixedPoint GetDefense(int phase) const;
	int GetInitiative(int phase) const;
	int GetRateOfFire(int phase) const;
	CFixedPoint GetBaseMorale() const;
	CFixedPoint GetEvasion() const;
	bool IsScreen() const;
	bool IsBackRow() const;
	bool IsGarrison() const;
	bool IsTransport() const;
	// No attack in the combat phase.
	bool HasNoCombatAttack() const;

	// Men of a regiment, ships of a squadron: the template's count times 1000.
	CFixedPoint GetMaxStrength() const;
	int GetMaxStrengthInt() const;
	CFixedPoint GetStrength() const { return m_Strength; }
	// Whole men or ships, rounded up: any strength above 0 counts as at least 1.
	int GetStrengthInt() const;
	// Kept within 0 and the maximum strength.
	void SetStrength(CFixedPoint strength);
	void AddStrength(CFixedPoint delta);
	// The strength, times the morale when asked and the morale is below 1.
	CFixedPoint GetEffectiveStrength(bool applyMorale) const;

	CFixedPoint GetMorale() const { return m_Morale; }
	// The owning country's land or naval morale.
	CFixedPoint GetMaxMorale() const;
	// Never below 0.
	void SetMorale(CFixedPoint morale);
	void AddMorale(CFixedPoint delta);
	// Adds the delta, with the unit's factors when asked (supply, movement, the reduction, the leader),
	// kept within 0 and the maximum.
	void ChangeMorale(CFixedPoint delta, CFixedPoint maximum, bool applyUnitFactors, CFixedPoint reduction);

	CFixedPoint GetExperience() const { return m_Experience; }
	// 1.000 + experience x 0.010: how much experience hardens the regiment's defence.
	CFixedPoint GetExperienceFactor() const { return CFixedPoint(1) + m_Experience * CFixedPoint::FromRaw(10); }
	void SetExperience(CFixedPoint experience) { m_Experience = experience; }
	// 1 for none, up to 6 at 100.
	int GetExperienceLevel() const;

	// Frontage of the whole strength, per 1000 men, and without that division.
	CFixedPoint GetFrontage() const;
	CFixedPoint GetFrontageRaw() const;
	CFixedPoint GetSupplyConsumption() const;
	CFixedPoint GetSupplyCapacity() const;
	// The define TRANSPORT_CAPACITY for a transport ship, else 0.
	int GetTransportCapacity() const;

	const CDate& GetDeathDate() const { return m_DeathDate; }
	void SetDeathDate(const CDate& date) { m_DeathDate = date; }
	int GetDeathReason() const { return m_DeathReason; }
	void SetDeathReason(int reason) { m_DeathReason = reason; }
	const CObjectRef& GetKiller() const { return m_Killer; }
	// The enemy sub-unit that destroyed this one; null gives the empty reference.
	void SetKiller(const CSubUnit* killer);
	const std::vector<CObjectRef>& GetCapturedFlags() const { return m_CapturedFlags; }
	void AddCapturedFlag(const CSubUnit* loser);

	// The regiment's or ship's text in the unit panels; the type line can be left out.
	std::string GetTooltip(bool withoutTypeLine) const;

	// A country's summed modifier value of a key; 0 for a number that is no key, or no country.
	static CFixedPoint GetCountryModifier(const CCountryTag& country, int key);

private:
	// Reads a template name: an unknown one gives the default template, logged when asked.
	void ReadTemplate(CScriptReader& reader, bool logUnknown);
	// The whole strength as a fixed-point number.
	CFixedPoint GetWholeStrength() const { return CFixedPoint(GetStrengthInt()); }
	CFixedPoint GetCountryModifier(int key) const { return GetCountryModifier(m_Country, key); }

	CFixedPoint m_Morale = CFixedPoint(1);
	std::string m_Name;
	CCountryTag m_Country;
	CUnit* m_Unit = nullptr;
	const void* m_Holder = nullptr;
	const CBrigade* m_Template;
	const CSubUnitDefinition* m_Definition;
	CFixedPoint m_Strength;
	CFixedPoint m_Experience;
	CDate m_DeathDate = CDate::InitNull();
	int m_DeathReason = DEATH_ALIVE;
	CObjectRef m_Killer;
	std::vector<CObjectRef> m_CapturedFlags;
};

// The troop number of the views: "999", "12,050", "250K".
std::string FormatStrength(CFixedPoint value);
