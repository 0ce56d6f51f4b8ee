// The base of the claim conditions: the country named (THIS or the root's FROM) and the scope's country's
// relation towards it.
#pragma once

#include "triggers/TagTrigger.h"

class CRelation;

class CClaimTrigger : public CTagTrigger
{
public:

protected:
	CClaimTrigger() = default;

	// The scope's country's relation towards the country named; null where either is missing.
	const CRelation* GetRelationTowardsOther(const CScriptScope& scope) const;
	// The key of the sense and the other country's name.
	std::string GetClaimLine(const CScriptScope& scope, const char* key, const char* negatedKey, bool negated) const;
};
