/*
 * Looks the name up among the bindings at render time and passes the selector on to the one found.
 */
#include "script/TextVariableReference.h"

#include "script/TextLog.h"

std::unique_ptr<CTextElement> CTextVariableReference::Clone() const
{
	return std::make_unique<CTextVariableReference>(*this);
}

std::string CTextVariableReference::Render(const TextVariableList& variables, const CTextAttributes& selector) const
{
	const CTextVariable* variable = FindTextVariable(variables, m_Name);
	if (variable == nullptr)
	{
		// A missing binding does not stop rendering: an unbound NAME puts "NO_TEXT_FOR_KEY NAME"
		// into the text.
		return RenderUnbound(m_Name);
	}
	return variable->GetText(selector);
}

std::string CTextVariableReference::RenderUnbound(const std::string& name)
{
	LogText(LOG_KERNEL_DEBUG, __LINE__, "Failed to find text key " + name + "\n");
	return "NO_TEXT_FOR_KEY " + name;
}
