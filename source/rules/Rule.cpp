/*
 * Keeps the program-wide table of rule definitions, which InitRules builds and rule sets read
 * through GetRuleTable. The table owns its entries, so pointers taken from it are valid only until
 * ClearRules.
 */
#include "rules/Rule.h"

#include "rules/Localise.h"
#include "script/Keywords.h"

namespace
{
// The definitions, freed at exit when nothing cleared them before.
struct SRuleTable
{
	~SRuleTable()
	{
		for (CRule* rule : rules)
			delete rule;
	}
	std::vector<CRule*> rules;
};

std::vector<CRule*>& RuleTable()
{
	static SRuleTable table;
	return table.rules;
}
}

CRule::CRule(std::string name, int token, int index, bool goodWhenSet, bool inverted)
	: m_Name(std::move(name))
	, m_Token(token)
	, m_Index(index)
	, m_GoodWhenSet(goodWhenSet)
	, m_Inverted(inverted)
{
}

std::string CRule::GetLocalisedName() const
{
	return LocaliseKey(m_Name);
}

const std::vector<CRule*>& GetRuleTable()
{
	return RuleTable();
}

void InitRules()
{
	std::vector<CRule*>& table = RuleTable();
	// Each new rule set calls this, so a filled table must stay untouched.
	if (!table.empty())
		return;
	// Push order must follow ERuleIndex, because rule sets take position i as rule i.
	table.push_back(new CRule("NONE", KEYWORD_NONE, RULE_NONE, true, false));
	table.push_back(new CRule("CAN_NOT_BUILD_BUILDINGS", KEYWORD_CAN_NOT_BUILD_BUILDINGS, RULE_CAN_NOT_BUILD_BUILDINGS, false, true));
	table.push_back(new CRule("CAN_NOT_DECLARE_WAR", KEYWORD_CAN_NOT_DECLARE_WAR, RULE_CAN_NOT_DECLARE_WAR, false, true));
	table.push_back(new CRule("CAN_NOT_SEND_MERCHANTS", KEYWORD_CAN_NOT_SEND_MERCHANTS, RULE_CAN_NOT_SEND_MERCHANTS, false, true));
}

void ClearRules()
{
	for (CRule* rule : RuleTable())
		delete rule;
	// Emptied so that the destructor at exit does not delete the rules again.
	RuleTable().clear();
}
