/*
 * Chooses a government for the scope's country, either a fixed one found when the value is read
 * or, for REB, one taken from the rebel faction at each use. Execute and GetText both go through
 * Resolve, so they follow the same rule. Where it finds none, the country is left alone and no
 * text is given.
 */
#include "effects/GovernmentEffect.h"

#include "country/Country.h"
#include "country/Government.h"
#include "country/GovernmentDatabase.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "rules/RebelFaction.h"
#include "script/IdRegistry.h"
#include "script/TextObject.h"
#include "script/Token.h"

void CGovernmentEffect::ReadValue(const CToken& value)
{
	// Cleared first, so that reading a second value leaves nothing of the first.
	m_Government = nullptr;
	m_FromRebels = value.text == "REB";
	if (m_FromRebels)
		return;
	const GovernmentDatabase* governments = GovernmentDatabase::GetInstance();
	m_Government = governments ? governments->GetGovernment(value.text) : nullptr;
	if (m_Government == nullptr)
		ReportValue("Bad tag in government effect: " + value.text);
}

const CGovernment* CGovernmentEffect::Resolve(const CScriptScope& scope) const
{
	if (!m_FromRebels)
		return m_Government;
	// "REB": the government of the scope's rising; none outside a rising.
	const CRebelFaction* faction = dynamic_cast<const CRebelFaction*>(FindObjectById(scope.GetRebelFaction()));
	// The cast gives null when the id finds nothing or an object of another kind.
	return faction != nullptr ? faction->GetGovernment() : nullptr;
}

void CGovernmentEffect::Execute(CScriptScope& scope, int)
{
	CCountry* country = scope.FindCountry();
	const CGovernment* government = Resolve(scope);
	if (country != nullptr && government != nullptr)
		country->SetGovernment(government, true);
}

std::string CGovernmentEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountry* country = scope.FindCountry();
	const CGovernment* government = Resolve(scope);
	// A country that already has the government gets no line, though Execute sets it all the same.
	if (country == nullptr || government == nullptr || country->GetGovernment() == government)
		return std::string();
	CTextObject text("GOV_CHANGE");
	text.AddVariable("GOV", "\xA7Y" + government->GetName(false) + "\xA7W");
	return Line(LocaliseText(text));
}
