// A general or an admiral of a country: skills, traits earned in battle and the unit slot it stands in. Empty
// leader slots hold the one shared placeholder leader "NO_LEADER".
#pragma once

#include "core/FixedPoint.h"
#include "core/TooltipInfo.h"
#include "country/CountryTag.h"
#include "rules/Modifier.h"
#include "script/Id.h"

#include <cstdint>
#include <string>
#include <vector>

class CTrait;
class CUnit;

class CLeader : public CId
{
public:
	// Leader ids are {ID_TYPE, n}; the placeholder holds {ID_TYPE, 0}, a number the counter never gives.
	static constexpr std::uint32_t ID_TYPE = 38;
	static constexpr int TYPE_GENERAL = 0;
	static constexpr int TYPE_ADMIRAL = 1;

	// A general of no country, enabled, with the picture "no_leader" and no id.
	CLeader();
	// A real leader leaves its unit first.
	~CLeader() override;
	CLeader(const CLeader&) = delete;
	CLeader& operator=(const CLeader&) = delete;

	// The shared placeholder, made and registered on first use.
	static CLeader* GetNoLeader();
	// Registers the placeholder again when the id registry has forgotten it.
	static void RegisterNoLeader();

	// The leader registered under {ID_TYPE, number} or under the pair; null when there is none.
	static CLeader* Find(int number);
	static CLeader* Find(const CIdPair& pair);

	// The number the next new leader id takes; reading a leader raises it above the leader's id.
	static std::int32_t GetNextId();
	static void SetNextId(std::int32_t next);
	// What recruiting a leader of the kind (TYPE_GENERAL or TYPE_ADMIRAL) costs the country: 1 ducat for any.
	static CFixedPoint GetRecruitCost(int kind, const CCountryTag& country);

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// A leader whose block gave no id takes a new one.
	void PostRead() override;

	// True for a real leader, false for the placeholder.
	virtual bool IsReal() const { return true; }
	// The statistics, the names of the traits and what the traits add up to.
	virtual CTooltipInfo GetTooltip() const;

	// Takes the id {ID_TYPE, next id} and registers it; the counter moves on.
	void AssignNewId();

	// The localised name; the name as read is the key.
	std::string GetName() const;
	const std::string& GetNameKey() const { return m_Name; }
	void SetName(const std::string& name) { m_Name = name; }
	// The country the leader serves.
	const CCountryTag& GetCountry() const { return m_Country; }
	void SetCountry(const CCountryTag& country) { m_Country = country; }
	const std::string& GetPicture() const { return m_Picture; }
	int GetLeaderType() const { return m_Type; }
	void SetLeaderType(int type) { m_Type = type; }
	bool IsGeneral() const { return m_Type == TYPE_GENERAL; }
	bool IsAdmiral() const { return m_Type == TYPE_ADMIRAL; }
	bool IsEnabled() const { return m_Enable; }
	void SetEnabled(bool enable) { m_Enable = enable; }
	int GetOffensive() const { return m_Offensive; }
	int GetDefensive() const { return m_Defensive; }
	int GetManeuver() const { return m_Maneuver; }
	CFixedPoint GetExperience() const { return m_Experience; }
	void SetExperience(CFixedPoint experience) { m_Experience = experience; }

	const std::vector<const CTrait*>& GetTraits() const { return m_Traits; }
	bool HasTrait(const CTrait* trait) const;
	// The sum of the traits' modifiers.
	const CModifier& GetModifier() const { return m_Modifier; }
	// Adds a trait the leader does not have yet; a trait it has is logged and refused.
	bool AddTrait(const CTrait* trait);
	// Raises the first trait of the group below the level one level up; the null trait when none is raised.
	const CTrait* UpgradeTrait(int group, int level);
	// Experience from battle, drawn from the synchronised stream; enough of it earns or raises a trait.
	void GainExperience(CFixedPoint amount);

	// The offensive or the defensive skill weighed for battle.
	CFixedPoint GetProwess(bool offensive) const;
	// The three skills and the levels of the traits, as a fixed-point number.
	CFixedPoint GetTotalSkill() const;
	// The number of regiments or ships the leader's slot commands: its flank's size.
	int GetCommandSize() const;
	bool CommandsMoreThan(const CLeader& other) const { return GetCommandSize() > other.GetCommandSize(); }
	// Free or already there, and of the unit's kind: generals lead armies, admirals navies.
	bool CanCommand(const CUnit& unit) const;

	CUnit* GetUnit() const { return m_Unit; }
	// Leaves the unit: its slot takes the placeholder again. Nothing for the placeholder or a free leader.
	void Detach();
	// Leaves the unit it stands in, then belongs to the given one.
	void SetUnit(CUnit* unit);

	// "GENERAL", "ADMIRAL" or "INACTIVE", localised.
	std::string GetTypeText() const;
	// The type, the name and the three skills, with colour codes.
	std::string GetStatsText() const;

private:
	void RebuildModifier();
	void ReadId(CScriptReader& reader);
	void ReadCountry(CScriptReader& reader);
	void PostGainedTrait(const CTrait& trait) const;

	CModifier m_Modifier;
	std::vector<const CTrait*> m_Traits;
	CUnit* m_Unit = nullptr;
	CCountryTag m_Country;
	std::string m_Name;
	int m_Type = TYPE_GENERAL;
	std::string m_Picture = "no_leader";
	bool m_Enable = true;
	int m_Offensive = 0;
	int m_Defensive = 0;
	int m_Maneuver = 0;
	CFixedPoint m_Experience;
};
