#include "script/TextStringVariable.h"

#include <cstdlib>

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
	return std::atoi(m_Value.c_str());
}
