/*
 * Adds a whole number, which may be negative, to the province's base tax; without a province
 * Execute changes nothing.
 */
#include "effects/BaseTaxEffect.h"

#include "effects/ScriptScope.h"
#include "map/Province.h"

void CBaseTaxEffect::Execute(CScriptScope& scope, int)
{
	if (CProvince* province = scope.FindProvince())
		province->SetBaseTax(province->GetBaseTax() + CFixedPoint(m_Value), true);
}

std::string CBaseTaxEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	return GetIntValueText(scope, "BASE_TAX", m_Value);
}
