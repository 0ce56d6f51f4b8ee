// A word of a localised text marked with its grammatical attributes, so other texts can agree with it.
#pragma once

#include "script/TextElement.h"

class CTextAttributedWord : public CTextElement
{
public:
	CTextAttributedWord(std::string word, const CTextAttributes& attributes) : m_Word(std::move(word)), m_Attributes(attributes) {}

	std::unique_ptr<CTextElement> Clone() const override;
	std::string Render(const TextVariableList& variables, const CTextAttributes& selector) const override;
	CTextAttributes GetAttributes() const override { return m_Attributes; }
	std::string ToSource() const override;

private:
	std::string m_Word;
	CTextAttributes m_Attributes;
};
