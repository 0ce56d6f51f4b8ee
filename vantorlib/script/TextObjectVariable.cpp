/*
 * Renders the bound entry anew on each request, with this variable's own bindings and the selector
 * of the caller.
 */
#include "script/TextObjectVariable.h"

#include "script/TextEntry.h"
#include "script/TextObject.h"

CTextObjectVariable::CTextObjectVariable(std::string name, const CTextEntry* entry, const TextVariableList& variables)
	: CTextVariable(std::move(name)), m_Entry(entry)
{
	CopyTextVariables(m_Variables, variables);
}

// The bindings are held by unique_ptr, so the delegated constructor clones them; only the entry
// pointer is shared.
CTextObjectVariable::CTextObjectVariable(const CTextObjectVariable& other)
	: CTextObjectVariable(other.GetName(), other.m_Entry, other.m_Variables)
{
}

std::unique_ptr<CTextVariable> CTextObjectVariable::Clone() const
{
	return std::make_unique<CTextObjectVariable>(*this);
}

CTextAttributes CTextObjectVariable::GetAttributes(const CTextAttributes& selector) const
{
	return m_Entry->GetAttributes(selector);
}

std::string CTextObjectVariable::GetText(const CTextAttributes& selector) const
{
	// Finishing here keeps a nested "*" from showing up inside the outer text.
	return CTextObject::FinishText(m_Entry->Render(m_Variables, selector));
}
