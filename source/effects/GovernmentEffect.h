// "government": the scope's country takes the government, or with "REB" the government of the scope's rebels.
#pragma once

#include "effects/Effect.h"

class CGovernment;

class CGovernmentEffect : public CEffect
{
public:
	CGovernmentEffect() = default;

	// "REB" (exactly) asks for the rebels' government; another name that is no government is logged.
	void ReadValue(const CToken& value) override;
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	bool IsFromRebels() const { return m_FromRebels; }

private:
	// The government to take; null when there is none.
	const CGovernment* Resolve(const CScriptScope& scope) const;

	const CGovernment* m_Government = nullptr;
	bool m_FromRebels = false;
};
