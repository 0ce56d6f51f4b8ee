// A variable in a localised text ($NAME$), replaced by the text of its binding.
#pragma once

#include "script/TextElement.h"

class CTextVariableReference : public CTextElement
{
public:
	explicit CTextVariableReference(std::string name) : m_Name(std::move(name)) {}

	std::unique_ptr<CTextElement> Clone() const override;
	std::string Render(const TextVariableList& variables, const CTextAttributes& selector) const override;
	std::string ToSource() const override { return '$' + m_Name + '$'; }
	std::vector<std::string> GetVariableNames() const override { return {m_Name}; }

	// What a reference to a variable without a binding shows; logs the missing name.
	static std::string RenderUnbound(const std::string& name);

private:
	std::string m_Name;
};
