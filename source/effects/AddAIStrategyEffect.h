// "add_ai_strategy": a block of AI memory keys (threats, friends, provinces to take, a personality) merged into
// the scope country's scripted strategy, after which the country's live memory is evaluated again.
#pragma once

#include "ai/CountryAI.h"
#include "effects/Effect.h"

class CAddAIStrategyEffect : public CEffect
{
public:
	// The block holds memory keys, not effects: the strategy record reads it.
	void Read(CScriptReader& reader) override { m_Strategy.Read(reader); }
	void Execute(CScriptScope& scope, int flag) override;

	const CCountryAI& GetStrategy() const { return m_Strategy; }

private:
	CCountryAI m_Strategy;
};
