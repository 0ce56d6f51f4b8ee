#include "triggers/ScopeTrigger.h"

#include "effects/ScopeSelector.h"
#include "rules/Localise.h"
#include "script/Keywords.h"

namespace
{
struct SScopeWordLabel
{
	int keyword;
	const char* key;
};

const SScopeWordLabel kScopeWordLabels[] = {
	{KEYWORD_OWNER, "TRIGGER_OWNER"},
	{KEYWORD_CONTROLLER, "TRIGGER_CONTROLLER"},
	{KEYWORD_FROM, "TRIGGER_FROM"},
	{KEYWORD_ALLY, "TRIGGER_ALLY"},
	{KEYWORD_THIS, "TRIGGER_THIS"},
	{KEYWORD_CAPITAL_SCOPE, "TRIGGER_CAPITAL"},
	{KEYWORD_SEA_ZONE, "TRIGGER_SEA_ZONE"},
	{KEYWORD_LOCAL_ENEMY, "TRIGGER_LOCAL_ENEMY"},
	{KEYWORD_OVERLORD, "TRIGGER_OVERLORD"},
};
}

CScopeTrigger::CScopeTrigger(std::unique_ptr<CScopeSelector> selector) : m_Selector(std::move(selector))
{
}

CScopeTrigger::~CScopeTrigger() = default;

bool CScopeTrigger::Evaluate(CScriptScope& scope) const
{
	CScriptScope resolved = m_Selector->Resolve(scope);
	return resolved.IsValid() && EvaluateChildren(resolved);
}

std::string CScopeTrigger::GetTooltip(CScriptScope&, bool, int) const
{
	return std::string();
}

std::string CScopeTrigger::GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const
{
	CScriptScope resolved = m_Selector->Resolve(scope);
	return GetHeaderTooltip(scope, resolved, negated, depth, GetLabel());
}

void CScopeTrigger::AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const
{
	CScriptScope resolved = m_Selector->Resolve(scope);
	if (resolved.IsValid())
		AddChildrenAIWishes(ai, resolved, negated, weight);
}

void CScopeTrigger::CountFulfilled(CScriptScope& scope, int& fulfilled, int& total) const
{
	CScriptScope resolved = m_Selector->Resolve(scope);
	CountChildren(resolved, fulfilled, total);
}

std::string CScopeTrigger::GetLabel() const
{
	if (m_Selector->GetCountry().IsValid())
		return m_Selector->GetCountry().GetName();
	if (m_Selector->GetProvinceId() != 0)
		return GetProvinceName(m_Selector->GetProvinceId());
	for (const SScopeWordLabel& label : kScopeWordLabels)
	{
		if (m_Selector->GetKey().IsType(label.keyword))
			return Localise(label.key);
	}
	return m_Selector->GetKey().text;
}
