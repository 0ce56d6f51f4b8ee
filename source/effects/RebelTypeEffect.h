// A rebel type's name as a keyword: rebels of that type rise in the scope's province, as many regiments as the
// province's size scaled by the value gives (at least one).
#pragma once

#include "effects/Effect.h"

class CRebelType;

class CRebelTypeEffect : public CEffect
{
public:
	explicit CRebelTypeEffect(const CRebelType& type) : m_RebelType(&type) {}

	void ReadValue(const CToken& value) override { m_Value = ReadIntValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	int GetValue() const { return m_Value; }
	const CRebelType* GetRebelType() const { return m_RebelType; }

private:
	int m_Value = 0;
	const CRebelType* m_RebelType;
};
