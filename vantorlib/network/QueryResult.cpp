/*
 * Keeps query rows in memory and stores them as script blocks, one quoted cell to a line.
 */
#include "network/QueryResult.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/Token.h"

void CQueryResult::WriteMembers(CScriptWriter& writer) const
{
	for (const CRow& row : m_Rows)
	{
		// Skipped rows shift the later ones: of three rows with the middle one empty, the third is
		// read back at index 1.
		if (row.empty())
			continue;
		writer.WriteKey(KEYWORD_ROW);
		writer.BeginBlock(false);
		for (const std::string& cell : row)
		{
			writer.Indent();
			writer.WriteQuotedString(cell);
			writer.WriteTokenValue(CToken(TOKEN_NEWLINE, "\n"));
		}
		writer.EndBlock(false);
	}
}

void CQueryResult::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_ROW)
	{
		CPersistent::ReadMember(reader, keyword);
		return;
	}
	if (reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		reader.ReportMalformed();
		return;
	}
	CRow row;
	reader.ReadStringList(row);
	m_Rows.push_back(std::move(row));
}

CQueryResult::CRow CQueryResult::GetFirstRow() const
{
	return m_Rows.empty() ? CRow() : m_Rows.front();
}

std::string CQueryResult::GetCell(int row, int column) const
{
	// The test for a negative index comes before the cast, which would turn -1 into a huge number.
	if (row < 0 || row >= static_cast<int>(m_Rows.size()))
		return {};
	const CRow& cells = m_Rows[static_cast<size_t>(row)];
	if (column < 0 || column >= static_cast<int>(cells.size()))
		return {};
	return cells[static_cast<size_t>(column)];
}
