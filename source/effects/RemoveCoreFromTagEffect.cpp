#include "effects/RemoveCoreFromTagEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "map/Province.h"
#include "rules/Localise.h"

void CRemoveCoreFromTagEffect::Execute(CScriptScope& scope, int)
{
	CProvince* province = scope.FindProvince();
	if (province == nullptr)
		return;
	// The province itself refuses, with its own message, a core that is not there.
	province->RemoveCore(m_Tag, true);
	if (CCountry* country = m_Tag.IsValid() ? m_Tag.GetCountry() : nullptr)
		country->SetCachedDataDirty();
}

std::string CRemoveCoreFromTagEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	return Line(Localise2("LOSE_CORE_EFFECT2", "PROV", GetWhereText(scope), "WHO", "\xA7Y" + m_Tag.GetName() + "\xA7W"));
}
