// "remove_accepted_culture": the scope's country no longer accepts the named culture.
#pragma once

#include "effects/CultureValueEffect.h"

class CRemoveAcceptedCultureEffect : public CCultureValueEffect
{
public:
	CRemoveAcceptedCultureEffect() : CCultureValueEffect(false, false) {}

	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
};
