/*
 * Resolves an idea name when the effect's value is read, then gives that idea to the scope's
 * country or describes the gift. A name that does not resolve leaves a null idea, and both running
 * and describing then do nothing.
 */
#include "effects/AddIdeaEffect.h"

#include "country/Country.h"
#include "country/Idea.h"
#include "country/IdeaDatabase.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/TextObject.h"
#include "script/Token.h"

const CIdea* CAddIdeaEffect::ReadIdeaValue(const CToken& value)
{
	const IdeaDatabase* ideas = IdeaDatabase::GetInstance();
	const CIdea* idea = ideas ? ideas->GetIdea(value.text) : nullptr;
	if (idea == nullptr || !idea->IsReal())
	{
		ReportValue("Unknown idea '" + value.text + "'; the effect does nothing,");
		return nullptr;
	}
	return idea;
}

std::string CAddIdeaEffect::GetIdeaText(const CIdea& idea)
{
	return "\xA7Y" + LocaliseKey(idea.GetName()) + "\xA7W";
}

void CAddIdeaEffect::Execute(CScriptScope& scope, int)
{
	CCountry* country = scope.FindCountry();
	if (country == nullptr || m_Idea == nullptr)
		return;
	country->AddIdea(m_Idea, true);
	// Comes after AddIdea, so the country's modifiers are brought up to date with the new idea in
	// place.
	country->UpdateModifiers();
}

std::string CAddIdeaEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountry* country = scope.FindCountry();
	if (country == nullptr || m_Idea == nullptr || country->HasIdea(*m_Idea))
		return std::string();
	CTextObject text("ADD_IDEA");
	text.AddVariable("NEW", GetIdeaText(*m_Idea));
	return Line(LocaliseText(text));
}
