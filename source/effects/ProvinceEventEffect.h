// "province_event": fires the event of that id for the scope's province (no country), with the script's THIS
// as FROM.
#pragma once

#include "effects/CountryEventEffect.h"

class CProvinceEventEffect : public CCountryEventEffect
{
protected:
	CScriptScope MakeEventScope(const CScriptScope& scope, int seed) const override;
};
