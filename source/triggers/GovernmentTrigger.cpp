/*
 * Tests a country's government either by kind, republic or monarchy, or against one named
 * government. ReadValue sets at most one of the three members, and Evaluate and GetTooltip rely on
 * that.
 */
#include "triggers/GovernmentTrigger.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/Government.h"
#include "country/GovernmentDatabase.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/Token.h"

namespace
{
// The owner of the scope's province, or the scope's country in a scope without a province.
const CCountry* GetTestedCountry(const CScriptScope& scope)
{
	if (scope.GetProvinceId() == 0)
		return scope.FindCountry();
	// With a province in scope the scope's own country is never asked, even when the province is
	// not found.
	const CProvince* province = scope.FindProvince();
	return province ? CountryDatabase::GetInstance()->GetCountry(province->GetOwner()) : nullptr;
}
}

bool CGovernmentTrigger::Evaluate(CScriptScope& scope) const
{
	const CCountry* country = GetTestedCountry(scope);
	if (country == nullptr)
		return false;
	const CGovernment* government = country->GetGovernment();
	// While a kind is asked for m_Government is null, so the last comparison cannot match a
	// country that has a government.
	return (m_Republic && government->IsRepublic()) || (m_Monarchy && government->IsMonarchy()) ||
		government == m_Government;
}

void CGovernmentTrigger::ReadValue(const CToken& value)
{
	m_Republic = value.IsType(KEYWORD_REPUBLIC);
	m_Monarchy = value.IsType(KEYWORD_MONARCHY);
	// The keywords are no database names, so the lookup is made only for other words.
	m_Government = m_Republic || m_Monarchy ? nullptr : GovernmentDatabase::GetInstance()->GetGovernment(value.text);
}

std::string CGovernmentTrigger::GetTooltip(CScriptScope&, bool negated, int) const
{
	std::string shown;
	if (m_Republic)
		shown = Localise("REPUBLIC");
	if (m_Monarchy)
		shown = Localise("MONARCHY");
	// At most one of these three steps fills the text; an unknown name leaves it empty.
	if (m_Government != nullptr)
		shown = m_Government->GetLocalisedName();
	return GetKeyedLine("HAVE", "HAVE_NOT", negated, shown);
}
