// "province_id": holds when the scope's province is the province of that id.
#pragma once

#include "triggers/Trigger.h"

class CProvinceIdTrigger : public CTrigger
{
public:
	CProvinceIdTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// An integer; "this" and "from" leave it 0.
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Province = 0;
};
