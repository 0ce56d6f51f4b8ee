// The record of one fought battle: its name, place, date, the war score it earned, which side won and what
// each side lost. Battles write one when they end and hand it to their war; war histories hold them too.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "rules/BattleResultSide.h"
#include "script/Persistent.h"

#include <string>
#include <vector>

class CProvince;

class CBattleResult : public CPersistent
{
public:
	CBattleResult() = default;

	// "name", "location" (province 0 when unset), "result", "attacker", "defender", "score", "date".
	void WriteMembers(CScriptWriter& writer) const override;
	// A block without "location" places the battle in province 0.
	void Read(CScriptReader& reader) override;
	// "result" becomes true on "yes" or "win" and stays as it is on any other word; unknown keys are logged.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The outcome: in a war's record, whether the war's attacker won.
	bool GetResult() const { return m_Result; }
	void SetResult(bool result) { m_Result = result; }
	CProvince* GetLocation() const { return m_Location; }
	// Whether the block read held a "location".
	bool HasReadLocation() const { return m_LocationRead; }
	void SetLocation(CProvince* province) { m_Location = province; }
	const std::string& GetName() const { return m_Name; }
	void SetName(const std::string& name) { m_Name = name; }
	const CDate& GetDate() const { return m_Date; }
	void SetDate(const CDate& date) { m_Date = date; }
	const CFixedPoint& GetScore() const { return m_Score; }
	void SetScore(const CFixedPoint& score) { m_Score = score; }

	CBattleResultSide& GetAttacker() { return m_Attacker; }
	const CBattleResultSide& GetAttacker() const { return m_Attacker; }
	CBattleResultSide& GetDefender() { return m_Defender; }
	const CBattleResultSide& GetDefender() const { return m_Defender; }

	// The countries of each side as the battle ended; not saved.
	std::vector<CCountryTag>& GetAttackerCountries() { return m_AttackerCountries; }
	const std::vector<CCountryTag>& GetAttackerCountries() const { return m_AttackerCountries; }
	std::vector<CCountryTag>& GetDefenderCountries() { return m_DefenderCountries; }
	const std::vector<CCountryTag>& GetDefenderCountries() const { return m_DefenderCountries; }

	// The war score of the battle from the starting strength of one side (the defender's when defenderSide):
	// 0.080 a man on land, 1/15000 a ship at sea, truncated. Sets the score and returns it.
	CFixedPoint ComputeScore(bool naval, bool defenderSide);

private:
	CBattleResultSide m_Attacker;
	CBattleResultSide m_Defender;
	bool m_Result = false;
	CProvince* m_Location = nullptr;
	bool m_LocationRead = false;
	std::string m_Name;
	CFixedPoint m_Score;
	CDate m_Date = CDate::InitNull();
	std::vector<CCountryTag> m_AttackerCountries;
	std::vector<CCountryTag> m_DefenderCountries;
};
