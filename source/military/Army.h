// A land unit: regiments in four flanks under up to four generals, which may be carried by a navy, hold a
// fortress as its garrison or hide in one.
#pragma once

#include "military/Unit.h"

class CNavy;

class CArmy : public CUnit
{
public:
	CArmy() = default;
	// Leaves the navy that carries it.
	~CArmy() override;

	int GetKind() const override { return SOURCE_ARMY; }
	const CArmy* AsArmy() const override { return this; }
	CArmy* AsArmy() override { return this; }
	bool IsArmy() const override { return true; }
	bool IsGarrison() const override { return m_Garrison; }
	// New regiments go to the smallest flank, or to the reserves when at least half of them are service
	// regiments; a garrison regiment makes the army a garrison.
	void AddSubUnits(const std::vector<CSubUnit*>& subUnits) override;
	// At sea only aboard a navy of its country with room; on land as its country may.
	bool CanEnter(const CProvince& province) const override;
	std::string GetSizeText() const override;
	CFixedPoint GetReinforceCost() const override;
	CFixedPoint GetMaintenance() const override;
	// The location's coefficient with the country's and the province's reinforcement speed; 0 when not allowed today.
	CFixedPoint GetReinforceRate() const override;
	// Each regiment with men, or every regiment on the country's own held land, takes its share of men from the
	// country's manpower (rebels need none), with the country's starting experience for the newcomers.
	CFixedPoint Reinforce(bool allowed) override;
	CFixedPoint GetReinforceManpowerNeed() const override;
	std::string GetAttritionTooltip() const override;
	// The hidden state and the forced march of the day, then the unit's day.
	void DailyUpdate() override;
	// The unit panel's text on forcing the march: the march under way, or the bonus it would bring, its losses
	// and the country's modifier of them.
	std::string GetForcedMarchText() const;

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	CNavy* GetTransport() const { return m_Transport; }
	bool IsTransported() const { return m_Transport != nullptr; }
	// Only the carrying navy sets it.
	void SetTransport(CNavy* navy) { m_Transport = navy; }
	bool IsHidden() const { return m_Hidden; }
	void SetHidden(bool hidden) { m_Hidden = hidden; }
	bool IsHidingInFortress() const { return m_HideInFortress; }
	// Setting either recomputes the hidden state.
	void SetHideInFortress(bool hide);
	void SetGarrison(bool garrison);
	// Hidden in a friendly fortress where no battle runs: a garrison always, an army set to hide while a siege
	// runs there; a moving army gives up hiding. An army that comes out is handed to combat in its province.
	void UpdateHidden();
	bool IsInvasion() const { return m_Invasion; }
	int GetTarget() const { return m_Target; }
	// The computer's plans keep these: where the army is sent, and the province it is based on.
	void SetTarget(int province) { m_Target = province; }
	int GetStagingProvince() const { return m_StagingProvince; }
	int GetBase() const { return m_Base; }
	void SetBase(int province) { m_Base = province; }

protected:
	// A hidden army in a besieged province keeps its reinforcements only in an owned port that is not blockaded.
	void UpdateReinforcementPermission() override;

private:
	// What a regiment takes in a day: men, and the manpower they cost.
	struct SReinforcement
	{
		CFixedPoint men;
		CFixedPoint manpower;
	};
	// Manpower enough for any day's reinforcement: what rebels draw on.
	static constexpr CFixedPoint REBEL_MANPOWER = CFixedPoint::FromRaw(1000000000);

	// The regiment's day at the rate, with that much manpower left; a regiment over half strength abroad
	// takes less.
	static SReinforcement GetReinforcement(const CSubUnit& subUnit, CFixedPoint rate, CFixedPoint available, bool foreign);
	// The location is not the country's own.
	bool IsForeignLocation() const;
	// Reads a sub-unit of a flank key, or a flank leader entry; false for other keys.
	bool ReadFlankMember(CScriptReader& reader, int keyword);
	void ReadFlankLeader(CScriptReader& reader);

	int m_StagingProvince = 0;
	int m_Target = 0;
	bool m_Invasion = false;
	int m_Base = 0;
	CNavy* m_Transport = nullptr;
	bool m_HideInFortress = false;
	bool m_Hidden = false;
	bool m_Garrison = false;
};
