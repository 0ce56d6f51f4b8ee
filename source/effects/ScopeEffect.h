// The base of the effects that run their children in other scopes or under a condition, guarded by a "limit"
// block of triggers: the any_ and random_ keywords, rival_countries, threat_countries, if and the blocks keyed
// by a region or continent.
#pragma once

#include "country/CountryTag.h"
#include "effects/Effect.h"
#include "triggers/AndTrigger.h"

#include <string>
#include <vector>

class CScopeEffect : public CEffect
{
public:
	CScopeEffect() = default;

	// "limit" blocks add their conditions to the limit; every other key goes to the effect factory.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const CAndTrigger& GetLimit() const { return m_Limit; }

protected:
	// An empty limit holds.
	bool LimitHolds(CScriptScope& scope) const { return m_Limit.Evaluate(scope); }
	// The children in order, in the scope, with the flag.
	void RunChildren(CScriptScope& scope, int flag) { CEffect::Execute(scope, flag); }
	// The children's description in the scope at the depth (the effect's own text is empty).
	std::string DescribeChildren(CScriptScope& scope, int depth, const std::string& pending, int flag)
	{
		return CEffect::Describe(scope, depth, pending, flag);
	}
	// Runs the children, in one copy of the scope, for each country of the list other than the scope's own
	// that passes the limit there.
	void RunForOtherCountries(const std::vector<CCountryTag>& countries, CScriptScope& scope, int flag);
	// For each such country its header and the children described with it at the depth.
	std::string DescribeOtherCountries(const std::vector<CCountryTag>& countries, CScriptScope& scope, int depth,
		const std::string& pending, int flag);
	// The number of a candidate drawn from the scope's generator; count must not be 0.
	static size_t DrawIndex(CScriptScope& scope, size_t count);
	// With candidates, draws one and puts it into chosen, a copy of the scope made after the draw.
	static bool PickProvince(CScriptScope& scope, const std::vector<int>& candidates, CScriptScope& chosen);
	// The scope header of the names, each highlighted, joined by ", ".
	static std::string HighlightedHeader(const std::vector<std::string>& names);
	// The neighbours of the scope's province in the order of its borders, every kind of border.
	static std::vector<int> GetNeighbourProvinces(const CScriptScope& scope);
	// The province's owner is a valid country.
	static bool HasValidOwner(int province);
	// A country exists while it owns at least one province.
	static bool Exists(const CCountryTag& tag);

private:
	CAndTrigger m_Limit;
};
