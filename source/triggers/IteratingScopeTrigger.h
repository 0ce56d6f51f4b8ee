// The base of the scope triggers that try their block for each of a set of provinces or countries, such
// as "any_owned_province": the block holds when it holds for one of them.
#pragma once

#include "ai/CountryAI.h"
#include "country/CountryTag.h"
#include "effects/ScriptScope.h"
#include "triggers/Trigger.h"

#include <functional>
#include <vector>

class CIteratingScopeTrigger : public CTrigger
{
public:
	// True as soon as one candidate fulfils every child; false without candidates.
	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// The label as header; the children are described in the given scope.
	std::string GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// Every child, for every candidate, without evaluating anything.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;
	// The children count once, in the given scope.
	void CountFulfilled(CScriptScope& scope, int& fulfilled, int& total) const override;

protected:
	CIteratingScopeTrigger() = default;

	// Told the copy moved to one candidate; true ends the walk.
	using Visit = std::function<bool(CScriptScope& candidate)>;

	// Moves the copy of the scope to each candidate in order and visits it, until a visit returns true;
	// returns whether one did.
	virtual bool VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const = 0;
	// The candidates that the computer player's wishes go to: those evaluated, unless a class says otherwise.
	virtual bool VisitWishCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const
	{
		return VisitCandidates(scope, copy, visit);
	}
	virtual std::string GetLabel(CScriptScope& scope) const = 0;

	// The copy's province set to each id in turn.
	static bool VisitProvinces(const std::vector<int>& provinces, CScriptScope& copy, const Visit& visit);
	// The copy's country set to each tag in turn; a wish list gives its entries' countries.
	template <class Countries, class TagOf>
	static bool VisitCountries(const Countries& countries, TagOf tagOf, CScriptScope& copy, const Visit& visit)
	{
		for (const auto& entry : countries)
		{
			copy.SetCountry(tagOf(entry));
			if (visit(copy))
				return true;
		}
		return false;
	}
	static const CCountryTag& Tag(const CCountryTag& tag) { return tag; }
	static const CCountryTag& WishCountry(const CCountryAI::SCountryWish& wish) { return wish.country; }
	// "ANY_PROVINCE_STARTS" with the scope country's name.
	static std::string GetProvinceListLabel(const CScriptScope& scope);
};
