// The table of text rows that a query of the lobby server's database fills.
#pragma once

#include "script/Persistent.h"

#include <string>
#include <vector>

class CQueryResult : public CPersistent
{
public:
	using CRow = std::vector<std::string>;

	// Rows without cells are not written.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	void AddRow(CRow row) { m_Rows.push_back(std::move(row)); }
	void Clear() { m_Rows.clear(); }
	const std::vector<CRow>& GetRows() const { return m_Rows; }
	// A copy of the first row; an empty row when there is none.
	CRow GetFirstRow() const;
	// The cell's text; empty when either index is outside the table.
	std::string GetCell(int row, int column) const;

private:
	std::vector<CRow> m_Rows;
};
