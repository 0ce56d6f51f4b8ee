// "possible_country_event": the event of that id joins the candidates of every country that owns provinces, unless it is there; the
// daily pulse tests its trigger. An unknown id does nothing.
#pragma once

#include "effects/Effect.h"

class CPossibleCountryEventEffect : public CEffect
{
public:
	void ReadValue(const CToken& value) override { m_Value = ReadIntValue(value); }
	void Execute(CScriptScope& scope, int flag) override;

	int GetValue() const { return m_Value; }

private:
	int m_Value = 0;
};
