/*
 * Rolls once and runs either all children or none. The description rolls nothing itself: it states
 * the chance and lists the children.
 */
#include "effects/RandomEffect.h"

#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <cstdint>

void CRandomEffect::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_CHANCE)
	{
		m_Chance = ReadIntValue(reader.GetValue());
		reader.SkipValue();
		return;
	}
	if (keyword == KEYWORD_LIMIT)
	{
		ReportStatement(reader, "A limit has no place in a random block; skipped");
		reader.SkipValue();
		return;
	}
	ReadEffect(reader, keyword);
}

void CRandomEffect::Execute(CScriptScope& scope, int)
{
	// The draw is made even for a chance of 0 or 100, so the generator advances whatever the
	// chance. The unsigned cast keeps the remainder within 0 to 99: a chance of 25 passes on 0 to
	// 24, and 0 never passes.
	const uint32_t draw = static_cast<uint32_t>(scope.GetRandom().GetNext());
	if (static_cast<int>(draw % 100) < m_Chance)
		CEffect::Execute(scope, 0);
}

std::string CRandomEffect::Describe(CScriptScope& scope, int depth, const std::string&, int flag)
{
	const bool several = GetChildren().size() > 1;
	std::string text = Localise1("RANDOM_EFFECT", "CHANCE", std::to_string(m_Chance));
	if (several)
		text += " (\n";
	text += Indent(depth) + DescribeChildList(scope, 0, 0, flag, 0);
	if (several)
		text += ")";
	return text + "\n";
}
