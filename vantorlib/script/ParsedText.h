// A localised text parsed once into its markup elements, ready to render with variables.
#pragma once

#include "script/TextElement.h"

#include <memory>
#include <string>
#include <vector>

class CTextDatabase;

class CParsedText
{
public:
	explicit CParsedText(CTextDatabase* database = nullptr) : m_Database(database) {}
	CParsedText(const CParsedText& other);
	CParsedText& operator=(const CParsedText& other);
	CParsedText(CParsedText&&) = default;
	CParsedText& operator=(CParsedText&&) = default;
	~CParsedText();

	// Builds the elements of a text; agreement references look their keys up in the database.
	static CParsedText Parse(CTextDatabase* database, const std::string& text);

	std::string Render(const TextVariableList& variables, const CTextAttributes& selector) const;

	const std::vector<std::unique_ptr<CTextElement>>& GetElements() const { return m_Elements; }

private:
	class CParser;

	CTextDatabase* m_Database;
	std::vector<std::unique_ptr<CTextElement>> m_Elements;
};
