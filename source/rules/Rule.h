// The yes/no restrictions that can hold for a country (no buildings, no war declarations, no merchants), kept
// in one table for the whole game.
#pragma once

#include <string>
#include <vector>

enum ERuleIndex : int
{
	RULE_NONE = 0,
	RULE_CAN_NOT_BUILD_BUILDINGS = 1,
	RULE_CAN_NOT_DECLARE_WAR = 2,
	RULE_CAN_NOT_SEND_MERCHANTS = 3,
	NUM_RULES = 4
};

class CRule
{
public:
	CRule(std::string name, int token, int index, bool goodWhenSet, bool inverted);

	// The name is also the localisation key of the rule's name.
	const std::string& GetName() const { return m_Name; }
	std::string GetLocalisedName() const;
	// The keyword with which a rule set reads the rule.
	int GetToken() const { return m_Token; }
	int GetIndex() const { return m_Index; }
	// Whether a rule in force is shown as good (green).
	bool IsGoodWhenSet() const { return m_GoodWhenSet; }
	// Whether the shown answer is the opposite of the value.
	bool IsInverted() const { return m_Inverted; }

private:
	std::string m_Name;
	int m_Token;
	int m_Index;
	bool m_GoodWhenSet;
	bool m_Inverted;
};

// The four rule definitions in index order; empty before InitRules and after ClearRules.
const std::vector<CRule*>& GetRuleTable();
// Fills the table when it is empty.
void InitRules();
void ClearRules();
