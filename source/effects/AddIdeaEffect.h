// "add_idea": the scope's country adopts the idea when it is the next of its group.
#pragma once

#include "effects/Effect.h"

class CIdea;

class CAddIdeaEffect : public CEffect
{
public:
	CAddIdeaEffect() = default;

	void ReadValue(const CToken& value) override { m_Idea = ReadIdeaValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	// The idea of that name; an unknown name is logged and gives null.
	static const CIdea* ReadIdeaValue(const CToken& value);
	// "§Y" + the idea's localised name + "§W".
	static std::string GetIdeaText(const CIdea& idea);

	const CIdea* GetIdea() const { return m_Idea; }

private:
	const CIdea* m_Idea = nullptr;
};
