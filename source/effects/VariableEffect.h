// The base of the effects that set or change a named number: "which" names the variable, "value" the amount.
// They act on the scope's province when it has one, else on the scope's country.
#pragma once

#include "core/FixedPoint.h"
#include "effects/Effect.h"

#include <string>

class CVariables;

class CVariableEffect : public CEffect
{
public:
	// "which" and "value"; any other key is passed over, a block value whole.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const std::string& GetName() const { return m_Name; }
	CFixedPoint GetValue() const { return m_Value; }

protected:
	// The province's variables when the scope has a province, else a valid country's; null for neither.
	static CVariables* FindTarget(CScriptScope& scope);

private:
	std::string m_Name;
	CFixedPoint m_Value;
};
