/*
 * Compares the group of a tested culture with a wanted group. A named group is looked up when the
 * value is read, while the group of THIS or FROM is worked out from the scope on evaluation. The
 * helpers pass null through, so a missing province, country or culture ends as a null group.
 */
#include "triggers/CultureGroupTrigger.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Culture.h"
#include "rules/CultureDatabase.h"
#include "rules/CultureGroup.h"
#include "script/Token.h"
#include "triggers/CultureValueTrigger.h"

namespace
{
const CCultureGroup* GroupOf(const CCulture* culture)
{
	return culture ? culture->GetGroup() : nullptr;
}

const CCulture* ProvinceCulture(const CScriptScope& scope)
{
	const CProvince* province = scope.FindProvince();
	return province ? province->GetCulture() : nullptr;
}

const CCulture* PrimaryCulture(const CCountryTag& tag)
{
	return CCultureValueTrigger::GetPrimaryCultureOf(tag);
}
}

bool CCultureGroupTrigger::Evaluate(CScriptScope& scope) const
{
	const CCultureGroup* wanted = m_Group;
	const CCulture* tested = nullptr;
	if (IsThis() || IsFrom())
	{
		wanted = GroupOf(IsThis() ? CCultureValueTrigger::GetThisCulture(scope) : CCultureValueTrigger::GetFromCulture(scope));
		// A valid country goes before the province here, the reverse of the order for a named
		// group: in a scope with both, THIS tests the country's primary culture and a named group
		// the province's.
		tested = scope.GetCountry().IsValid() ? PrimaryCulture(scope.GetCountry()) : ProvinceCulture(scope);
	}
	else
	{
		tested = scope.GetProvinceId() != 0 ? ProvinceCulture(scope) : PrimaryCulture(scope.GetCountry());
	}
	// Two missing groups would compare equal, hence the null test on the wanted one.
	return wanted != nullptr && GroupOf(tested) == wanted;
}

void CCultureGroupTrigger::ReadValue(const CToken& value)
{
	m_Group = ReadThisOrFrom(value) ? nullptr : CultureDatabase::GetInstance()->GetCultureGroup(value.text);
}

std::string CCultureGroupTrigger::GetTooltip(CScriptScope& scope, bool negated, int) const
{
	const CScriptScope& root = scope.GetRoot();
	const CCultureGroup* group = m_Group;
	if (IsThis())
		group = GroupOf(PrimaryCulture(root.GetCountry()));
	else if (IsFrom())
		group = GroupOf(PrimaryCulture(root.GetFromCountry()));
	if (group == nullptr)
		return std::string();
	return GetKeyedLine("HAVE_CULTURE_GROUP", "HAVE_NOT_CULTURE_GROUP", negated, group->GetLocalisedName());
}
