#include "script/TextTable.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

namespace
{
	std::string Describe(const CTextTable& table)
	{
		std::string text;
		for (const CTextRow& row : table.GetRows())
		{
			text += std::to_string(row.line) + ":" + row.key + (row.hasValue ? "=" + row.value : "") + "|";
		}
		return text;
	}
}

TEST(TextTable, PairsEachValueWithTheKeyOfItsOwnRow)
{
	struct
	{
		std::string_view text;
		int column;
		const char* rows;
	} cases[] = {
		{"A;a1;a2;\nB;b1;b2;\n", 2, "1:A=a2|2:B=b2|"},
		// A row short of cells, a blank line and a lone carriage return shift nothing.
		{"A;a1;\nSHORT\n\n\r\nB;b1;\n", 1, "1:A=a1|2:SHORT|5:B=b1|"},
		{"A;a1\nB;b1;\n", 2, "1:A|2:B=|"},
		// A cell the row does not close ends with the row, not in the next one.
		{"A;open\nB;b1;\n", 1, "1:A=open|2:B=b1|"},
		{"A;open\r\nB;b1;x\r\n", 1, "1:A=open|2:B=b1|"},
		// The last row counts without a line feed after it.
		{"A;a1;\nB;b1;", 1, "1:A=a1|2:B=b1|"},
		{"A;a1;\0B;b1;"sv, 1, "1:A=a1|"},
		{"A;\xE9t\xE9;", 1, "1:A=\xE9t\xE9|"},
		{"A;a1;", 0, "1:A|"},
		{"", 1, ""},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(Describe(SplitTextTable(c.text, c.column)), c.rows) << c.text;
	}
}

TEST(TextTable, FilesNeverRunIntoEachOther)
{
	CTextTable table;
	table.AddText("A;a1;\nB;b1;", 1, "first.csv");
	table.AddText("C;c1;\n", 1, "second.csv");
	ASSERT_EQ(table.GetRows().size(), 3u);
	EXPECT_EQ(table.GetRows()[1].key, "B");
	EXPECT_EQ(table.GetRows()[1].value, "b1");
	EXPECT_EQ(table.GetRows()[1].file, "first.csv");
	EXPECT_EQ(table.GetRows()[2].key, "C");
	EXPECT_EQ(table.GetRows()[2].file, "second.csv");
	EXPECT_EQ(table.GetRows()[2].line, 1);
}
