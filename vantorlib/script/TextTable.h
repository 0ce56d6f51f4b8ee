// Localisation files cut into rows: each row's key and its cell of one language column.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One row of a localisation file, with where it came from for warnings.
struct CTextRow
{
	std::string key;
	std::string value;
	bool hasValue = false;	// false when the row has too few cells for the column
	std::string file;
	int line = 0;
};

class CTextTable
{
public:
	// Adds the rows of one file's text (up to its first zero byte). Rows end at a line feed or at
	// the end of the text; cells are separated by ";"; blank rows are left out. A value belongs to
	// its own row's key only, so a short row never shifts the values of the rows after it.
	void AddText(std::string_view text, int column, const std::string& file);

	const std::vector<CTextRow>& GetRows() const { return m_Rows; }

private:
	std::vector<CTextRow> m_Rows;
};

CTextTable SplitTextTable(std::string_view text, int column, const std::string& file = std::string());
