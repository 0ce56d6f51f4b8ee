/*
 * Returns the bound string as it stands whatever the selector, and parses it anew for each integer
 * request.
 */
#include "script/TextStringVariable.h"

#include "core/StringUtils.h"

std::unique_ptr<CTextVariable> CTextStringVariable::Clone() const
{
	return std::make_unique<CTextStringVariable>(*this);
}

std::string CTextStringVariable::GetText(const CTextAttributes&) const
{
	return m_Value;
}

int CTextStringVariable::GetInt() const
{
	return StringToInt(m_Value);
}
