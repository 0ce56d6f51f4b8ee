// "country_event": fires the event of that id for the scope's country, with the script's THIS as FROM. The
// new scope's seed is the next draw of the scope's generator.
#pragma once

#include "effects/Effect.h"

class CCountryEventEffect : public CEffect
{
public:
	void ReadValue(const CToken& value) override { m_Value = ReadIntValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	// "SPAWN_EVENT" with WHICH, the event's title for the new scope; drawn from nothing.
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	int GetValue() const { return m_Value; }

protected:
	// The scope the event fires in: the seed given, the scope's country, FROM taken from the root as it stands.
	virtual CScriptScope MakeEventScope(const CScriptScope& scope, int seed) const;
	static void SetFrom(CScriptScope& eventScope, const CScriptScope& scope);

private:
	int m_Value = 0;
};
