/*
 * Tests the limit in the scope it is given each time it runs or describes its children, so a
 * tooltip reflects the conditions at that moment.
 */
#include "effects/IfEffect.h"

#include "effects/ScriptScope.h"

void CIfEffect::Execute(CScriptScope& scope, int)
{
	if (LimitHolds(scope))
		RunChildren(scope, 0);
}

std::string CIfEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int flag)
{
	return LimitHolds(scope) ? DescribeChildren(scope, depth, pending, flag) : std::string();
}
