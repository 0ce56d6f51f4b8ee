// What a regiment or a ship is: the fixed statistics of one unit type from the "units" data, with the
// statistics text of the unit views and the score the computer players build by.
#pragma once

#include "core/FixedPoint.h"
#include "script/Persistent.h"

#include <string>

class CModifier;

// The three combat phases.
enum ECombatPhase : int
{
	PHASE_BOMBARD = 0,
	PHASE_COMBAT = 1,
	PHASE_PURSUIT = 2,
	NUM_COMBAT_PHASES = 3
};

// The value with two or more decimals, green above zero and red otherwise.
std::string ColouredFixedPoint(CFixedPoint value, int decimals);

class CSubUnitDefinition : public CPersistent
{
public:
	// Registers the name as a keyword, whose number saved objects use to name the definition.
	CSubUnitDefinition(const std::string& name, int index);

	// Definitions are never saved.
	void WriteMembers(CScriptWriter&) const override {}
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}
	// False only for the null definition.
	virtual bool IsValid() const { return true; }

	// The statistics as the unit and build views show them, with the country's summed modifier applied.
	std::string GetStatsText(const CModifier& countryModifier, bool omitHeader, bool omitStatistics) const;
	// The score of the definition for the computer players' build choices.
	CFixedPoint GetAIValue() const;

	// True when a "type" named no sub-unit type; the database drops such a definition.
	bool HasUnknownType() const { return m_UnknownType; }

	const std::string& GetName() const { return m_Name; }
	const std::string& GetLocalisedName() const { return m_LocalisedName; }
	int GetIndex() const { return m_Index; }
	int GetType() const { return m_Type; }
	int GetNameToken() const { return m_NameToken; }
	bool IsLand() const { return m_IsLand; }
	bool IsNaval() const { return m_IsNaval; }
	bool IsTransport() const { return m_Transport; }
	bool IsScreen() const { return m_Screen; }
	bool IsBackRow() const { return m_BackRow; }
	bool IsGarrison() const { return m_Garrison; }
	CFixedPoint GetBuildCost() const { return m_BuildCost; }
	CFixedPoint GetMaintenance() const { return m_Maintenance; }
	CFixedPoint GetManpowerCost() const { return m_ManpowerCost; }
	CFixedPoint GetBuildTime() const { return m_BuildTime; }
	CFixedPoint GetSupply() const { return m_Supply; }
	CFixedPoint GetSupplyStorage() const { return m_SupplyStorage; }
	CFixedPoint GetMorale() const { return m_Morale; }
	CFixedPoint GetFrontage() const { return m_Frontage; }
	CFixedPoint GetSpeed() const { return m_Speed; }
	CFixedPoint GetEvasion() const { return m_Evasion; }
	// The per-phase values; 0 for a phase outside 0 to 2.
	CFixedPoint GetAttack(int phase) const { return IsPhase(phase) ? m_Attack[phase] : CFixedPoint(); }
	CFixedPoint GetDefense(int phase) const { return IsPhase(phase) ? m_Defense[phase] : CFixedPoint(); }
	int GetInitiative(int phase) const { return IsPhase(phase) ? m_Initiative[phase] : 0; }
	int GetRateOfFire(int phase) const { return IsPhase(phase) ? m_RateOfFire[phase] : 0; }

	static bool IsPhase(int phase) { return phase >= 0 && phase < NUM_COMBAT_PHASES; }

private:
	void ReadType(CScriptReader& reader);
	std::string GetPhaseText(int phase, const CModifier& countryModifier) const;

	std::string m_Name;
	std::string m_LocalisedName;
	int m_Index;
	int m_Type = 1;
	int m_NameToken;
	bool m_IsLand = false;
	bool m_IsNaval = false;
	bool m_Transport = false;
	bool m_Screen = false;
	bool m_BackRow = false;
	bool m_Garrison = false;
	bool m_UnknownType = false;
	CFixedPoint m_BuildCost;
	CFixedPoint m_Maintenance = CFixedPoint(1);
	CFixedPoint m_ManpowerCost = CFixedPoint(1);
	CFixedPoint m_BuildTime;
	CFixedPoint m_Supply = CFixedPoint(1);
	CFixedPoint m_SupplyStorage;
	CFixedPoint m_Attack[NUM_COMBAT_PHASES];
	CFixedPoint m_Defense[NUM_COMBAT_PHASES] = {CFixedPoint(1), CFixedPoint(1), CFixedPoint(1)};
	CFixedPoint m_Morale;
	CFixedPoint m_Frontage = CFixedPoint(1);
	CFixedPoint m_Speed = CFixedPoint(10);
	CFixedPoint m_Evasion = CFixedPoint(1);
	int m_Initiative[NUM_COMBAT_PHASES] = {};
	int m_RateOfFire[NUM_COMBAT_PHASES] = {};
};

// Stands for every name the database does not know: "---" with all the defaults.
class CNullSubUnitDefinition : public CSubUnitDefinition
{
public:
	CNullSubUnitDefinition() : CSubUnitDefinition("---", 0) {}
	bool IsValid() const override { return false; }
};
