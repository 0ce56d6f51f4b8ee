// "refresh_events": with yes, every candidate event list is rebuilt at once.
#pragma once

#include "effects/Effect.h"

class CRefreshEventsEffect : public CEffect
{
public:
	void ReadValue(const CToken& value) override { m_Value = ReadYesNoValue(value); }
	void Execute(CScriptScope& scope, int flag) override;

	bool GetValue() const { return m_Value; }

private:
	bool m_Value = false;
};
