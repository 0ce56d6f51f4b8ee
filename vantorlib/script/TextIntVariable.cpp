/*
 * Supplies an integer's text and its grammatical number, both from the stored value alone,
 * whatever the selector.
 */
#include "script/TextIntVariable.h"

#include "core/StringUtils.h"

std::unique_ptr<CTextVariable> CTextIntVariable::Clone() const
{
	return std::make_unique<CTextIntVariable>(*this);
}

CTextAttributes CTextIntVariable::GetAttributes(const CTextAttributes&) const
{
	CTextAttributes attributes;
	// 1 gives number 0; 0, 2 and -1 all give 1.
	attributes.number = m_Value == 1 ? 0 : 1;
	return attributes;
}

std::string CTextIntVariable::GetText(const CTextAttributes&) const
{
	return IntToString(m_Value);
}
