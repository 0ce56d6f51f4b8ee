/*
 * Looks the group up once, when the script is read, and keeps the pointer; Execute and GetText do
 * nothing while it is null. The default group doubles as the value that ends a union, so reading
 * has to tell it from a failed lookup, and GetText gives it a line of its own.
 */
#include "effects/CultureGroupUnionEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/CultureDatabase.h"
#include "rules/CultureGroup.h"
#include "rules/Localise.h"
#include "script/TextObject.h"
#include "script/Token.h"

void CCultureGroupUnionEffect::ReadValue(const CToken& value)
{
	// Cleared first, so a failed read does not leave the group of an earlier one in place.
	m_Group = nullptr;
	const CultureDatabase* cultures = CultureDatabase::GetInstance();
	const CCultureGroup* group = cultures ? cultures->GetCultureGroup(value.text) : nullptr;
	// The lookup answers the default group for any unknown name; only its own name asks for it.
	if (group != nullptr && (group != CultureDatabase::GetDefaultGroup() || value.text == group->GetName()))
		m_Group = group;
	else
		ReportValue("Unknown culture group '" + value.text + "'; the effect does nothing,");
}

void CCultureGroupUnionEffect::Execute(CScriptScope& scope, int)
{
	if (CCountry* country = scope.FindCountry(); country != nullptr && m_Group != nullptr)
		country->SetCultureGroupUnion(m_Group);
}

std::string CCultureGroupUnionEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CCountry* country = scope.FindCountry();
	if (country == nullptr || m_Group == nullptr || country->GetCultureGroupUnion() == m_Group)
		return std::string();
	if (m_Group != CultureDatabase::GetDefaultGroup())
		return Line(Localise1("CULTURE_GROUP_UNION", "NEW", m_Group->GetName()));
	const CCultureGroup* old = country->GetCultureGroupUnion();
	// The line that ends a union also names the group given up, or an empty text when the country
	// had none.
	return Line(Localise2("RESET_CULTURE_GROUP_UNION", "NEW", m_Group->GetName(), "OLD", old ? old->GetName() : std::string()));
}
