// "remove_idea": the country gives up the idea when it is the latest adopted one of its group.
#pragma once

#include "effects/Effect.h"

class CIdea;

class CRemoveIdeaEffect : public CEffect
{
public:
	CRemoveIdeaEffect() = default;

	void ReadValue(const CToken& value) override;
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

private:
	const CIdea* m_Idea = nullptr;
};
