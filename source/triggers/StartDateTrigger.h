// "start_date": holds when the running game was started at exactly the date, to the hour.
#pragma once

#include "core/Date.h"
#include "triggers/Trigger.h"

class CStartDateTrigger : public CTrigger
{
public:
	CStartDateTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// A date "year.month.day" or "year.month.day.hour".
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	CDate m_Date = CDate::InitNull();
};
