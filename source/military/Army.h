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

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	CNavy* GetTransport() const { return m_Transport; }
	bool IsTransported() const { return m_Transport != nullptr; }
	// Only the carrying navy sets it.
	void SetTransport(CNavy* navy) { m_Transport = navy; }
	bool IsHidden() const { return m_Hidden; }
	void SetHidden(bool hidden) { m_Hidden = hidden; }
	bool IsHidingInFortress() const { return m_HideInFortress; }
	// Coming out of hiding the army shows itself at once.
	void SetHideInFortress(bool hide);
	void SetGarrison(bool garrison) { m_Garrison = garrison; }
	bool IsInvasion() const { return m_Invasion; }
	int GetTarget() const { return m_Target; }
	int GetStagingProvince() const { return m_StagingProvince; }
	int GetBase() const { return m_Base; }

private:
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
