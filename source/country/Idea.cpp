/*
 * Reads a national idea from script and builds its tooltip. The ABILITIES table ties each
 * ability's keyword to its bit and its text, and both ReadMember and GetTooltip run over it, so an
 * ability added there is read and shown without further code. Keys that are neither in the table
 * nor "ai_chance" go to the base class.
 */
#include "country/Idea.h"

#include "rules/DataFile.h"
#include "rules/Localise.h"
#include "script/KeywordRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
struct SAbility
{
	int keyword;
	int bit;
	const char* tooltipKey;
};

// In the order of their bits, which is the order of the tooltip lines.
constexpr SAbility ABILITIES[] = {
	{KEYWORD_MARCH_TO_GUNS, IDEA_MARCH_TO_GUNS, "MAY_MARCH_TO_SOUND_OF_GUNS"},
	{KEYWORD_SEA_REPAIR, IDEA_SEA_REPAIR, "MAY_SEA_REPAIR"},
	{KEYWORD_MAY_FORCE_MARCH, IDEA_FORCE_MARCH, "MAY_FORCE_MARCH"},
	{KEYWORD_SCORCH_EARTH, IDEA_SCORCH_EARTH, "MAY_SCORCH_EARTH"},
	{KEYWORD_ALLOW_REPAIR_IN_ALLIED_PORTS, IDEA_REPAIR_IN_ALLIED_PORTS, "MAY_REPAIR_IN_ALLIED_PORT"},
	{KEYWORD_PONTONEERS, IDEA_PONTONEERS, "MAY_PONTONEERS"},
	{KEYWORD_WINTER_SUPPLIES, IDEA_WINTER_SUPPLIES, "MAY_WINTER_SUPPLIES"},
};
}

CIdea::CIdea(const std::string& name, const CIdeaGroup* group, const CIdea* preceding, int index)
	: CNamedModifier(name)
	, m_Keyword(RegisterDynamicKeyword(name, true))
	, m_Group(group)
	, m_Preceding(preceding)
	, m_Index(index)
{
}

// The placeholder is its own preceding idea, so a walk back through the ideas must stop at it and
// not wait for null.
CIdea::CIdea(const CIdeaGroup* group)
	: CNamedModifier("noidea")
	, m_Keyword(RegisterDynamicKeyword("noidea", true))
	, m_Group(group)
	, m_Preceding(this)
	, m_Index(0)
{
}

void CIdea::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_AI_CHANCE)
	{
		reader.ReadObject(m_AIChance);
		return;
	}
	for (const SAbility& ability : ABILITIES)
	{
		if (ability.keyword != keyword)
			continue;
		// Bits are only ever set: a "no" after a "yes" leaves the ability granted.
		if (!SkipBlockValue(reader) && reader.GetValue().type == KEYWORD_YES)
			m_Abilities |= ability.bit;
		return;
	}
	CNamedModifier::ReadMember(reader, keyword);
}

std::string CIdea::GetDescriptionText() const
{
	return LocaliseKey(GetScriptName() + "_desc");
}

std::string CIdea::GetTooltip() const
{
	std::string text;
	for (const SAbility& ability : ABILITIES)
	{
		if (m_Abilities & ability.bit)
			text += Localise(ability.tooltipKey) + "\n";
	}
	return text + GetDescription(2);
}
