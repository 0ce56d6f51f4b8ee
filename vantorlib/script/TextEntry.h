// The texts of one localisation key: its grammatical variants in the loaded language.
#pragma once

#include "script/ParsedText.h"
#include "core/TextAttributes.h"

#include <string>
#include <vector>

class CTextDatabase;

// One grammatical form of a key's text.
struct CTextVariant
{
	CTextAttributes attributes;
	CParsedText text;
};

class CTextEntry
{
public:
	explicit CTextEntry(CTextDatabase* database) : m_Database(database) {}
	CTextEntry(const CTextEntry&) = delete;
	CTextEntry& operator=(const CTextEntry&) = delete;

	// Adds the variants of one localisation cell: forms separated by "~", each optionally
	// followed by 0xBD and its marks ("PLURAL|FEMININE").
	void AddCell(const std::string& text, int language);
	void AddVariant(const CTextAttributes& attributes, const std::string& text);

	// The variant that best fits the selector; the database's empty text when there is none.
	const CParsedText& ChooseVariant(const CTextAttributes& selector) const;
	std::string Render(const TextVariableList& variables, const CTextAttributes& selector) const;
	// The marks of the chosen variant when it is a single marked word, else all zero.
	CTextAttributes GetAttributes(const CTextAttributes& selector) const;

	const std::vector<CTextVariant>& GetVariants() const { return m_Variants; }

private:
	CTextDatabase* m_Database;
	std::vector<CTextVariant> m_Variants;
};
