/*
 * Hands back the literal's text unchanged, whatever the bindings or selector say.
 */
#include "script/TextLiteral.h"

std::unique_ptr<CTextElement> CTextLiteral::Clone() const
{
	return std::make_unique<CTextLiteral>(*this);
}

std::string CTextLiteral::Render(const TextVariableList&, const CTextAttributes&) const
{
	return m_Text;
}
