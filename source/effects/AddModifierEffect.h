// The base of "add_province_modifier" and "add_country_modifier": a named modifier given for a number of days,
// read from a block with "name" and "duration".
#pragma once

#include "effects/Effect.h"

class CTextObject;

class CAddModifierEffect : public CEffect
{
public:
	// "name" names the modifier (an unknown name is logged), "duration" gives the days; other keys are skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Null when the name was unknown.
	const CNamedModifier* GetModifier() const { return m_Modifier; }
	// Days; below 0 the modifier never ends.
	int GetDuration() const { return m_Duration; }

protected:
	CAddModifierEffect() = default;

	// "MODIFIER_ADDED" with WHERE, WHAT, DATE (the end, or the defines' END_DATE for no positive duration) and
	// EFFECT (the modifier's values).
	std::string GetAddedText(const std::string& where) const;

private:
	int m_Duration = 0;
	const CNamedModifier* m_Modifier = nullptr;
};
