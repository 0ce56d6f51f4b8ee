/*
 * Reads, holds and describes the rules of one set. The constructor links each index to its
 * definition in the shared table; ReadMember matches keywords against those definitions and stores
 * the values, and the text methods combine value and definition into coloured lines. Sources only
 * add explanations to the tooltip and do not change a value.
 */
#include "rules/RuleSet.h"

#include "core/Log.h"
#include "core/StringUtils.h"
#include "rules/DataFile.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextColour.h"

#include <cstdlib>

namespace
{
}

CRuleSet::CRuleSet()
{
	InitRules();
	const std::vector<CRule*>& table = GetRuleTable();
	for (int i = 0; i < NUM_RULES && i < static_cast<int>(table.size()); ++i)
		m_Definitions[i] = table[static_cast<std::size_t>(i)];
}

void CRuleSet::ReadMember(CScriptReader& reader, int keyword)
{
	int rule = -1;
	for (int i = 0; i < NUM_RULES; ++i)
	{
		if (m_Definitions[i] != nullptr && m_Definitions[i]->GetToken() == keyword)
			rule = i;
	}
	if (keyword != KEYWORD_ICON && rule < 0)
	{
		CLog("rule", __LINE__, LOG_ERROR) << "unknown rule '" << reader.GetKey().text << "' in file "
										  << reader.GetFileName() << std::endl;
		reader.SkipValue();
		return;
	}
	// A value skipped here leaves the rule and the icon as they were.
	if (SkipBlockValue(reader))
		return;
	if (rule >= 0)
		reader.ReadBool(m_Values[rule]);
	else
		m_Icon = std::atoi(reader.GetValue().text.c_str());
}

std::string CRuleSet::GetRuleName(int index) const
{
	if (!IsRule(index) || m_Definitions[index] == nullptr)
		return std::string();
	return m_Definitions[index]->GetLocalisedName();
}

std::string CRuleSet::GetRulesText() const
{
	std::string text;
	for (int i = 0; i < NUM_RULES; ++i)
	{
		if (!m_Values[i])
			continue;
		if (!text.empty())
			text += "\n";
		text += GetRuleText(i);
	}
	return text;
}

std::string CRuleSet::GetRuleText(int index) const
{
	if (!IsRule(index) || m_Definitions[index] == nullptr)
		return std::string();
	const CRule& rule = *m_Definitions[index];
	const bool value = m_Values[index];
	// Wording and colour are decided separately: CAN_NOT_DECLARE_WAR is inverted and not good when
	// set, so true shows a red NO and false a green YES.
	const bool shown = rule.IsInverted() ? !value : value;
	const bool good = rule.IsGoodWhenSet() ? value : !value;
	return rule.GetLocalisedName() + ": " + (good ? COLOUR_GREEN : COLOUR_RED) + LocaliseKey(shown ? "YES" : "NO") +
		COLOUR_WHITE;
}

std::string CRuleSet::GetRuleTooltip(int index) const
{
	std::string text;
	if (!IsRule(index))
		return text;
	// With sources present, their explanations replace the rule's own line.
	if (m_Sources.IsEmpty() && m_Values[index])
		text = GetRuleText(index);
	// Sources are asked even when the rule is off.
	for (const CRuleSource* source : m_Sources)
	{
		if (!text.empty())
			text += "\n";
		text += StringTrim(source->GetRuleDescription(index));
	}
	return text;
}

void CRuleSet::Clear()
{
	for (bool& value : m_Values)
		value = false;
	m_Sources.ListClear();
}
