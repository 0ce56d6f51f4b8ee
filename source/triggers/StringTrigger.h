// The base of the triggers whose value is a name: a flag, a rebel type, a terrain, a ruler.
#pragma once

#include "triggers/Trigger.h"

#include <string>

class CStringTrigger : public CTrigger
{
public:
	// The whole value text, unchanged.
	void ReadValue(const CToken& value) override;
	// A plain line for classes that give none of their own.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

	const std::string& GetName() const { return m_Name; }

protected:
	CStringTrigger() = default;

private:
	std::string m_Name;
};
