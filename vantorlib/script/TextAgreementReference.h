// A key in a localised text whose grammatical form agrees with a variable ($KEY#NAME$).
#pragma once

#include "script/TextElement.h"

class CTextDatabase;

class CTextAgreementReference : public CTextElement
{
public:
	CTextAgreementReference(CTextDatabase* database, std::string key, std::string name)
		: m_Database(database), m_Key(std::move(key)), m_Name(std::move(name))
	{
	}

	std::unique_ptr<CTextElement> Clone() const override;
	std::string Render(const TextVariableList& variables, const CTextAttributes& selector) const override;
	std::string ToSource() const override { return '$' + m_Key + '#' + m_Name + '$'; }

	// How deep agreeing keys may lead into one another before the text is taken for a loop.
	static const int MAX_DEPTH = 16;

private:
	CTextDatabase* m_Database;
	std::string m_Key;
	std::string m_Name;
};
