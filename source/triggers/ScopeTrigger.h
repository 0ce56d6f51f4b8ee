// A block keyed by a province number, a country tag or a scope word ("owner", "from", "capital_scope", ...):
// its conditions are tested in the scope the key names.
#pragma once

#include "triggers/Trigger.h"

#include <memory>

class CScopeSelector;

class CScopeTrigger : public CTrigger
{
public:
	explicit CScopeTrigger(std::unique_ptr<CScopeSelector> selector);
	~CScopeTrigger() override;

	// False when the key finds nothing ("ally" outside a coalition); otherwise the children as an "and" block
	// in the scope the key names.
	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// The country's or province's name, or the scope word's text, as header; the children are described in
	// the scope the key names.
	std::string GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const override;
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;
	// The children count in the scope the key names, found or not.
	void CountFulfilled(CScriptScope& scope, int& fulfilled, int& total) const override;

	const CScopeSelector& GetSelector() const { return *m_Selector; }

private:
	std::string GetLabel() const;

	std::unique_ptr<CScopeSelector> m_Selector;
};
