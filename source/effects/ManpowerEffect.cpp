/*
 * Books men in the scope's country and describes the same number, because Execute and GetText both
 * take it from GetAmount.
 */
#include "effects/ManpowerEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "military/SubUnit.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

#include <cstdint>

int CManpowerEffect::GetAmount(const CScriptScope& scope) const
{
	const int raw = m_Value.GetRaw();
	// Raw values count thousandths: 2500 gives 2 men and -1000 gives -1, while -999 to 999 goes on
	// to be read as a share.
	if (raw >= 1000 || raw < -999)
		return raw / 1000;
	const CCountry* country = scope.FindCountry();
	if (country == nullptr)
		return 0;
	// The product is formed in 64 bits so that it cannot overflow. A maximum of 20 (raw 20000) and
	// a value of 0.25 (raw 250) give a share of 5000, hence 5 men; fractions are cut off towards
	// zero.
	const int64_t share = int64_t{country->GetMaxManpower().GetRaw()} * raw / 1000;
	return static_cast<int>(share / 1000);
}

void CManpowerEffect::Execute(CScriptScope& scope, int)
{
	if (CCountry* country = scope.FindCountry())
		country->AddManpower(CFixedPoint(GetAmount(scope)));
}

std::string CManpowerEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const int amount = GetAmount(scope);
	CTextObject line("MANPOWER_EFFECT");
	line.AddVariable("VALUE", GetColour((amount > 0) - (amount < 0)) + FormatStrength(CFixedPoint(amount)) + "\xA7W");
	line.AddTextVariable("DIRECTION", CTextObject(amount < 0 ? "LOSE" : "GAIN"));
	return Line(LocaliseText(line));
}
