/*
 * Turns a number of years into money and books it through CTreasuryEffect. Execute and GetText
 * both ask GetAmount, so they agree on the sum.
 */
#include "effects/YearsOfIncomeEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "effects/TreasuryEffect.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

#include <cstdint>

CFixedPoint CYearsOfIncomeEffect::GetAmount(const CScriptScope& scope) const
{
	if (!scope.GetCountry().IsValid())
	{
		const CProvince* province = scope.FindProvince();
		return province ? province->GetTaxIncome() : CFixedPoint();
	}
	const CCountry* country = scope.FindCountry();
	if (country == nullptr)
		return CFixedPoint();
	// Raw values count thousandths, so 12000 is twelve months. A monthly 5.0 (raw 5000) makes
	// yearly 60000, and a value of 0.5 (raw 500) then gives 30000, or 30.0. The products are taken
	// in 64 bits.
	const int64_t yearly = int64_t{12000} * country->GetEstimatedMonthlyIncome().GetRaw() / 1000;
	return CFixedPoint::FromRaw(static_cast<int32_t>(yearly * m_Value.GetRaw() / 1000));
}

void CYearsOfIncomeEffect::Execute(CScriptScope& scope, int)
{
	CCountry* target = scope.FindCountry();
	if (scope.GetProvinceId() != 0)
	{
		const CProvince* province = scope.FindProvince();
		target = province ? province->GetOwner().GetCountry() : nullptr;
	}
	if (target != nullptr)
		CTreasuryEffect::Book(*target, GetAmount(scope));
}

std::string CYearsOfIncomeEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	return Line(LocaliseText(MakeFixedValueText("TREASURY_EFFECT", GetAmount(scope))));
}
