// The rules in force for one country, with the sources that explain them and the texts the interface shows.
#pragma once

#include "core/List.h"
#include "rules/Rule.h"
#include "script/Persistent.h"

#include <string>

class CRule;

// Something that can make a rule hold for a country and say why.
class CRuleSource
{
public:
	virtual ~CRuleSource() = default;
	virtual std::string GetRuleDescription(int ruleIndex) const = 0;
};

class CRuleSet : public CPersistent
{
public:
	// Fills the rule table when nothing has yet.
	CRuleSet();

	// Rule sets are not saved.
	void WriteMembers(CScriptWriter&) const override {}
	// "icon" and the four rule keywords with yes or no; other keys are logged as unknown rules.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

	// The localised name of a rule; empty for an index that is no rule.
	virtual std::string GetRuleName(int index) const;
	// The lines of the rules in force, in index order.
	virtual std::string GetRulesText() const;
	// The rule's name and its coloured YES or NO.
	virtual std::string GetRuleText(int index) const;
	// The rule's line when nothing explains it, then each source's explanation.
	virtual std::string GetRuleTooltip(int index) const;

	// All rules off and no sources; the icon stays.
	void Clear();
	bool IsSet(int index) const { return IsRule(index) && m_Values[index]; }
	void Set(int index, bool value)
	{
		if (IsRule(index))
			m_Values[index] = value;
	}
	// The source is not owned; it must outlive the next Clear.
	void AddSource(const CRuleSource* source) { m_Sources.PushBack(source); }
	int GetIcon() const { return m_Icon; }

private:
	static bool IsRule(int index) { return index >= 0 && index < NUM_RULES; }

	bool m_Values[NUM_RULES] = {};
	const CRule* m_Definitions[NUM_RULES] = {};
	int m_Icon = 0;
	CList<const CRuleSource*> m_Sources;
};
