/*
 * Renders a marked word bare, whatever the selector, and writes it back as markup in a 0x80 pair
 * only when it has marks.
 */
#include "script/TextAttributedWord.h"

std::unique_ptr<CTextElement> CTextAttributedWord::Clone() const
{
	return std::make_unique<CTextAttributedWord>(*this);
}

std::string CTextAttributedWord::Render(const TextVariableList&, const CTextAttributes&) const
{
	return m_Word;
}

std::string CTextAttributedWord::ToSource() const
{
	const std::string marks = m_Attributes.ToString();
	if (marks.empty())
	{
		return m_Word;
	}
	return '\x80' + m_Word + '|' + marks + '\x80';
}
