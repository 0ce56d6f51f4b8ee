// A block keyed by a province number, a country tag or a scope word ("owner", "from", "capital_scope", ...):
// runs its children in the scope the key names.
#pragma once

#include "effects/Effect.h"

#include <memory>

class CScopeSelector;

class CProvinceOrTagScopeEffect : public CEffect
{
public:
	explicit CProvinceOrTagScopeEffect(std::unique_ptr<CScopeSelector> selector);
	~CProvinceOrTagScopeEffect() override;

	// A "limit" is logged and skipped whole: the block has no condition. Every other key goes to the factory.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The children, with the flag 0, in the scope the key names; nothing when it names nothing or a province
	// that is not on the map.
	void Execute(CScriptScope& scope, int flag) override;
	// "(" + the country's name + "): \n" when the key names a country other than the local player's.
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
	// The header, then the children, one level deeper behind a header; empty when the children say nothing.
	std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag) override;

	const CScopeSelector& GetSelector() const { return *m_Selector; }

private:
	// The scope the key names; false when it names nothing.
	bool ResolveScope(CScriptScope& scope, CScriptScope& resolved) const;

	std::unique_ptr<CScopeSelector> m_Selector;
};
