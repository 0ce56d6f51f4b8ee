/*
 * Cuts a text into lines, then each line into cells, and appends one row per non-blank line. Keys
 * and values are copied into strings, so the rows do not depend on the source text afterwards.
 */
#include "script/TextTable.h"

namespace
{
	CTextRow SplitRow(std::string_view row, int column)
	{
		CTextRow result;
		size_t start = 0;
		// "<=" lets an empty cell after a final ";" count: "K;" with column 1 gives an empty value
		// with hasValue set.
		for (int cell = 0; start <= row.size(); ++cell)
		{
			const size_t end = row.find(';', start);
			std::string_view text = row.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
			if (cell == 0)
			{
				result.key = text;
			}
			else if (cell == column)
			{
				// The last cell of a row was not closed with ";": the line end closes it.
				if (end == std::string_view::npos && !text.empty() && text.back() == '\r')
				{
					text.remove_suffix(1);
				}
				result.value = text;
				result.hasValue = true;
				break;
			}
			if (end == std::string_view::npos)
			{
				break;
			}
			start = end + 1;
		}
		return result;
	}

	bool IsBlank(std::string_view row)
	{
		// Splitting at line feeds leaves a lone "\r" for an empty line with CRLF ending.
		return row.empty() || row == "\r";
	}
}

void CTextTable::AddText(std::string_view text, int column, const std::string& file)
{
	text = text.substr(0, text.find('\0'));
	size_t start = 0;
	// Blank lines advance the counter too, so the stored numbers match the file.
	for (int line = 1; start < text.size(); ++line)
	{
		const size_t end = text.find('\n', start);
		const std::string_view row = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
		if (!IsBlank(row))
		{
			CTextRow split = SplitRow(row, column);
			split.file = file;
			split.line = line;
			m_Rows.push_back(std::move(split));
		}
		if (end == std::string_view::npos)
		{
			break;
		}
		start = end + 1;
	}
}

CTextTable SplitTextTable(std::string_view text, int column, const std::string& file)
{
	CTextTable table;
	table.AddText(text, column, file);
	return table;
}
