#include "effects/GovernmentEffect.h"

#include "country/Country.h"
#include "country/Government.h"
#include "country/GovernmentDatabase.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"
#include "script/TextObject.h"
#include "script/Token.h"

void CGovernmentEffect::ReadValue(const CToken& value)
{
	m_Government = nullptr;
	m_FromRebels = value.text == "REB";
	if (m_FromRebels)
		return;
	const GovernmentDatabase* governments = GovernmentDatabase::GetInstance();
	m_Government = governments ? governments->GetGovernment(value.text) : nullptr;
	if (m_Government == nullptr)
		ReportValue("Bad tag in government effect: " + value.text);
}

const CGovernment* CGovernmentEffect::Resolve(const CScriptScope&) const
{
	// A rising carries no government of its own, so "REB" finds none in any scope.
	return m_FromRebels ? nullptr : m_Government;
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
	if (country == nullptr || government == nullptr || country->GetGovernment() == government)
		return std::string();
	CTextObject text("GOV_CHANGE");
	text.AddVariable("GOV", "\xA7Y" + government->GetName(false) + "\xA7W");
	return Line(LocaliseText(text));
}
