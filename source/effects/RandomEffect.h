// "random": runs its children with a chance in percent, drawn from the scope's generator.
#pragma once

#include "effects/Effect.h"

class CRandomEffect : public CEffect
{
public:
	CRandomEffect() = default;

	// "chance" sets the chance; a "limit" is logged and skipped whole; every other key goes to the factory.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Draws once; the children run in the given scope with the flag 0 when the draw modulo 100 is below the
	// chance.
	void Execute(CScriptScope& scope, int flag) override;
	// "RANDOM_EFFECT" with the chance, then the children; several are put in brackets. The text ends with a line
	// break of its own, so a single child's line is followed by an empty one.
	std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag) override;

	int GetChance() const { return m_Chance; }

private:
	int m_Chance = 0;
};
