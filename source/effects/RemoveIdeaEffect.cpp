/*
 * Lowers an idea the scope's country holds, or describes the loss. Both methods make the same
 * checks, so an idea the country lacks gives neither a change nor a line.
 */
#include "effects/RemoveIdeaEffect.h"

#include "country/Country.h"
#include "effects/AddIdeaEffect.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

void CRemoveIdeaEffect::ReadValue(const CToken& value)
{
	m_Idea = CAddIdeaEffect::ReadIdeaValue(value);
}

void CRemoveIdeaEffect::Execute(CScriptScope& scope, int)
{
	CCountry* country = scope.FindCountry();
	if (country == nullptr || m_Idea == nullptr || !country->HasIdea(*m_Idea))
		return;
	country->LowerIdea(*m_Idea);
	// Must follow the lowering, so that the modifiers are worked out from the ideas that remain.
	country->UpdateModifiers();
}

std::string CRemoveIdeaEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountry* country = scope.FindCountry();
	if (country == nullptr || m_Idea == nullptr || !country->HasIdea(*m_Idea))
		return std::string();
	CTextObject text("REM_IDEA");
	text.AddVariable("LOSE", CAddIdeaEffect::GetIdeaText(*m_Idea));
	return Line(LocaliseText(text));
}
