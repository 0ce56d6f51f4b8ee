// "relation = { who = ... value = ... }": the relation between the scope's country and another changes by the
// value, alike in both directions.
#pragma once

#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "effects/Effect.h"

class CRelationEffect : public CEffect
{
public:
	CRelationEffect() = default;

	// "who" (a tag, "this", "from" or "league_leader") and "value"; other keys are skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The other country's relation towards the scope's country, within the relation limits; nothing when either
	// country does not exist.
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	const CCountryTag& GetWho() const { return m_Who; }
	CFixedPoint GetValue() const { return m_Value; }
	// Read, but naming nobody yet: the effect then finds no country.
	bool IsLeagueLeader() const { return m_LeagueLeader; }

private:
	CCountryTag m_Who;
	CFixedPoint m_Value;
	bool m_LeagueLeader = false;
	bool m_WhoThis = false;
	bool m_WhoFrom = false;

	CCountryTag GetOther(const CScriptScope& scope) const;
};
