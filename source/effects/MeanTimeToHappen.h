// The weighted number of the data language: a base in days (or weight units) and modifiers that scale it
// while their conditions hold. Events use it as their mean time to happen; decisions, rebels, buildings and
// combat use it as a scripted weight.
#pragma once

#include "core/FixedPoint.h"
#include "script/Persistent.h"

#include <memory>
#include <vector>

class CMTTHModifier;
class CScriptScope;

class CMeanTimeToHappen : public CPersistent
{
public:
	// The chance per check that stands for certainty, in millionths.
	static constexpr int CERTAIN = 1000000;

	CMeanTimeToHappen();
	~CMeanTimeToHappen() override;
	CMeanTimeToHappen(const CMeanTimeToHappen&) = delete;
	CMeanTimeToHappen& operator=(const CMeanTimeToHappen&) = delete;

	// "days", "value" and "factor" set the base, "months" 30 days each, "years" 365; "modifier" adds a
	// modifier. An unknown key is logged with the file and skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The base scaled by the factor of every modifier that holds in the scope; 0 as soon as it reaches 0.
	virtual CFixedPoint GetValue(CScriptScope& scope) const;
	// The chance in millionths that the event happens at one check, when checks come every interval days.
	int GetChance(CScriptScope& scope, int interval) const;

	int GetBase() const { return m_Base; }
	int GetNumModifiers() const { return static_cast<int>(m_Modifiers.size()); }

private:
	int m_Base = 1;
	std::vector<std::unique_ptr<CMTTHModifier>> m_Modifiers;
};
