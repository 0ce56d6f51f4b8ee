/*
 * Checks that a query result survives writing and reading in text and binary form, that cells
 * outside it read as empty, and that database time text splits into numeric fields. The round trip
 * shares one byte buffer, first filled by a writer and then read through a lexer.
 */
#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "network/DateTimeText.h"
#include "network/QueryResult.h"
#include "script/BinaryLexer.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextLexer.h"

#include <gtest/gtest.h>

namespace
{
	CQueryResult RoundTrip(const CQueryResult& table, EFileMode mode)
	{
		CByteBuffer data;
		{
			// The inner scope destroys the writer before the same buffer is opened for reading.
			CScriptWriter writer(new CMemoryFile(&data, true, mode, false), true);
			table.Write(writer);
		}
		// The lexer must match the mode the buffer was written in. The cast gives both branches
		// one common pointer type.
		CLexer* lexer = mode == FILE_BINARY ? static_cast<CLexer*>(new CBinaryLexer(new CMemoryFile(&data, false, mode, false), true))
											: new CTextLexer(new CMemoryFile(&data, false, mode, false), true);
		CScriptReader reader(lexer, "UNNAMED_SESSION", true);
		reader.ReadStatement();
		CQueryResult read;
		reader.ReadObject(read);
		return read;
	}
}

TEST(QueryResult, RowsWithoutCellsAreNotWritten)
{
	CQueryResult table;
	table.AddRow({"alice", "two words"});
	// Three rows go in and two come back, so the third is read at index 1.
	table.AddRow({});
	table.AddRow({"say \"hi\""});
	for (EFileMode mode : {FILE_TEXT, FILE_BINARY})
	{
		const CQueryResult read = RoundTrip(table, mode);
		ASSERT_EQ(read.GetRows().size(), 2u) << mode;
		EXPECT_EQ(read.GetRows()[0], (CQueryResult::CRow{"alice", "two words"}));
		EXPECT_EQ(read.GetRows()[1], CQueryResult::CRow{"say \"hi\""});
	}
}

TEST(QueryResult, CellsOutsideTheTableAreEmpty)
{
	CQueryResult table;
	EXPECT_TRUE(table.GetFirstRow().empty());
	table.AddRow({"a", "b"});
	table.AddRow({"c"});
	EXPECT_EQ(table.GetFirstRow(), (CQueryResult::CRow{"a", "b"}));
	EXPECT_EQ(table.GetCell(0, 1), "b");
	EXPECT_EQ(table.GetCell(1, 0), "c");
	// Row lengths differ: column 1 exists in row 0 but not in row 1, so {1, 1} is outside as well.
	// Negative indexes also give an empty cell.
	for (auto [row, column] : {std::pair{0, 2}, {5, 0}, {-1, 0}, {0, -1}, {1, 1}})
		EXPECT_EQ(table.GetCell(row, column), "") << row << "," << column;
}

TEST(DateTimeText, FieldsOfADatabaseTime)
{
	struct
	{
		const char* text;
		CDateTimeFields fields;
	} cases[] = {
		{"2013-02-15 17:05:33", {2013, 2, 15, 17, 5}},
		{"2013-02-15 17:05", {2013, 2, 15, 17, 5}},
		{"1999-12-31 00:00:00", {1999, 12, 31, 0, 0}},
		{"2013-02-15", {2013, 2, 15, 0, 0}},
	};
	// Seconds may be present or missing without changing the result; a date without a time gives
	// hour and minute 0.
	for (const auto& c : cases)
	{
		const CDateTimeFields f = ParseDateTimeText(c.text);
		EXPECT_EQ(f.year, c.fields.year) << c.text;
		EXPECT_EQ(f.month, c.fields.month) << c.text;
		EXPECT_EQ(f.day, c.fields.day) << c.text;
		EXPECT_EQ(f.hour, c.fields.hour) << c.text;
		EXPECT_EQ(f.minute, c.fields.minute) << c.text;
	}
}
