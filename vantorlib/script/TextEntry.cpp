/*
 * Splits a localisation cell into its grammatical variants and picks the one that suits a
 * selector. AddCell cuts the cell, reads the marks and passes each form to AddVariant for parsing;
 * Render and GetAttributes both go through ChooseVariant, so the attributes reported belong to the
 * same form that is shown.
 */
#include "script/TextEntry.h"

#include "script/TextDatabase.h"

namespace
{
	// The positions of a separator outside "$...$" and 0x80 pairs, where markup cannot hold it.
	std::vector<size_t> FindTopLevel(const std::string& text, char separator)
	{
		std::vector<size_t> positions;
		bool inside = false;
		for (size_t i = 0; i < text.size(); ++i)
		{
			const char c = text[i];
			// Both marks flip the same flag, so a mark left unclosed hides every separator after
			// it.
			if (c == '$' || c == '\x80')
			{
				inside = !inside;
			}
			else if (c == separator && !inside)
			{
				positions.push_back(i);
			}
		}
		return positions;
	}

	// Weights are spaced so that number (100) outranks case and gender together (12). Same
	// language, number and gender but another case gives 1000 + 100 + 2 = 1102. A language of 0 on
	// one side fits any language at 999, one short of an exact match, so a single further
	// grammatical match outweighs that difference.
	int Score(const CTextAttributes& selector, const CTextAttributes& variant)
	{
		int score = 0;
		if (selector.language == 0 || variant.language == 0)
		{
			score += 999;
		}
		if (selector.language == variant.language)
		{
			score += 1000;
		}
		if (selector.number == variant.number)
		{
			score += 100;
		}
		if (selector.textCase == variant.textCase)
		{
			score += 10;
		}
		if (selector.gender == variant.gender)
		{
			score += 2;
		}
		return score;
	}
}

void CTextEntry::AddCell(const std::string& text, int language)
{
	if (text.empty())
	{
		return;
	}
	size_t start = 0;
	std::vector<size_t> cuts = FindTopLevel(text, '~');
	// The end of the text serves as a last cut, so the final form needs no code of its own. For
	// "a~b" the cuts are 1 and 3, giving "a" and "b"; a trailing "~" adds an empty form.
	cuts.push_back(text.size());
	for (const size_t cut : cuts)
	{
		const std::string piece = text.substr(start, cut - start);
		start = cut + 1;
		const std::vector<size_t> marks = FindTopLevel(piece, '\xBD');
		CTextAttributes attributes;
		std::string variantText = piece;
		if (!marks.empty())
		{
			variantText = piece.substr(0, marks.front());
			attributes = ParseTextAttributes(piece.substr(marks.front() + 1));
		}
		// Set after the marks are parsed, because that assignment replaces the attributes as a
		// whole.
		attributes.language = language;
		AddVariant(attributes, variantText);
	}
}

void CTextEntry::AddVariant(const CTextAttributes& attributes, const std::string& text)
{
	m_Variants.push_back({attributes, CParsedText::Parse(m_Database, text)});
}

const CParsedText& CTextEntry::ChooseVariant(const CTextAttributes& selector) const
{
	if (m_Variants.empty())
	{
		return m_Database->GetEmptyText();
	}
	const CTextVariant* choice = &m_Variants.front();
	if (m_Variants.size() > 1)
	{
		int best = 0;
		for (const CTextVariant& variant : m_Variants)
		{
			const int score = Score(selector, variant.attributes);
			// Strictly greater, so the earliest variant wins a tie, and the first one stands when
			// all score 0.
			if (score > best)
			{
				best = score;
				choice = &variant;
			}
		}
	}
	return choice->text;
}

std::string CTextEntry::Render(const TextVariableList& variables, const CTextAttributes& selector) const
{
	return ChooseVariant(selector).Render(variables, selector);
}

CTextAttributes CTextEntry::GetAttributes(const CTextAttributes& selector) const
{
	const auto& elements = ChooseVariant(selector).GetElements();
	if (elements.size() != 1)
	{
		return CTextAttributes();
	}
	return elements.front()->GetAttributes();
}
