/*
 * Overwrites the country's loan size with the script's integer, and does nothing without a
 * country; the text shows that number whatever the scope.
 */
#include "effects/LoanSizeEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "rules/Localise.h"

void CLoanSizeEffect::Execute(CScriptScope& scope, int)
{
	if (CCountry* country = scope.FindCountry())
		country->SetLoanSize(m_Value);
}

std::string CLoanSizeEffect::GetText(CScriptScope&, const std::string&, int)
{
	return Line(Localise1("LOAN_SIZE", "SIZE", "\xA7Y" + std::to_string(m_Value) + "\xA7W"));
}
