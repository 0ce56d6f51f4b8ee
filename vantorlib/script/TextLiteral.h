// Plain text inside a localised text.
#pragma once

#include "script/TextElement.h"

// A text element with no variables: rendering and source form both give the stored string, so
// cloning it is a plain copy.
class CTextLiteral : public CTextElement
{
public:
	explicit CTextLiteral(std::string text) : m_Text(std::move(text)) {}

	std::unique_ptr<CTextElement> Clone() const override;
	std::string Render(const TextVariableList& variables, const CTextAttributes& selector) const override;
	std::string ToSource() const override { return m_Text; }

private:
	std::string m_Text;
};
