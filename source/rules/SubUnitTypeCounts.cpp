/*
 * Keeps a current and a maximum figure per sub-unit type in two arrays indexed by type number,
 * saves and loads them, and adds them up. The group totals are sums over ranges of the type enum,
 * so they depend on its order.
 */
#include "rules/SubUnitTypeCounts.h"

#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <vector>

namespace
{
void WriteIntValue(CScriptWriter& writer, int value)
{
	CToken token;
	token.SetInt(value);
	writer.WriteTokenValue(token);
	// In text form the space keeps two neighbouring numbers from running together.
	if (!writer.IsBinary())
		writer.WriteTokenValue(CToken(TOKEN_SPACE, " "));
}
}

void CSubUnitTypeCounts::WriteMembers(CScriptWriter& writer) const
{
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
	{
		// A type with maximum 0 is left out even if its current figure is not 0. Reading does not
		// touch absent types, so load into a fresh object.
		if (m_Maximum[type] == 0)
			continue;
		writer.WriteKey(GetSubUnitTypeToken(type));
		writer.BeginBlock(false);
		writer.Indent();
		// Current comes first, then maximum; ReadMember tells them apart by position alone.
		WriteIntValue(writer, m_Current[type]);
		WriteIntValue(writer, m_Maximum[type]);
		if (!writer.IsBinary())
			writer.WriteTokenValue(CToken(TOKEN_NEWLINE, "\n"));
		writer.EndBlock(false);
	}
}

void CSubUnitTypeCounts::ReadMember(CScriptReader& reader, int keyword)
{
	const int type = GetSubUnitTypeFromToken(keyword);
	if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		return;
	if (type == SUBUNIT_TYPE_UNKNOWN)
	{
		// The block is skipped whole, so that the reader is not left inside it.
		reader.SkipBlock();
		return;
	}
	std::vector<int> values;
	reader.ReadIntList(values);
	// Missing figures leave the type's old ones; surplus figures are ignored.
	if (!values.empty())
		m_Current[type] = values[0];
	if (values.size() > 1)
		m_Maximum[type] = values[1];
}

int CSubUnitTypeCounts::Sum(const int* values, int first, int last)
{
	int total = 0;
	// The last type is included, hence the NUM_SUBUNIT_TYPES - 1 in the callers.
	for (int type = first; type <= last; ++type)
		total += values[type];
	return total;
}

int CSubUnitTypeCounts::GetTotal() const
{
	return Sum(m_Current, 0, NUM_SUBUNIT_TYPES - 1);
}

int CSubUnitTypeCounts::GetMaximumTotal() const
{
	return Sum(m_Maximum, 0, NUM_SUBUNIT_TYPES - 1);
}

int CSubUnitTypeCounts::GetLandTotal() const
{
	// Land is types 0 to 6 and naval 7 to 10, so the two totals together make GetTotal.
	return Sum(m_Current, SUBUNIT_GUARD, SUBUNIT_SERVICE);
}

int CSubUnitTypeCounts::GetNavalTotal() const
{
	return Sum(m_Current, SUBUNIT_BIG_SHIP, SUBUNIT_TRANSPORT);
}

int CSubUnitTypeCounts::GetInfantryTotal() const
{
	return Sum(m_Current, SUBUNIT_GUARD, SUBUNIT_LIGHT_INFANTRY);
}

void CSubUnitTypeCounts::AddCurrent(const CSubUnitTypeCounts& other)
{
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
		m_Current[type] += other.m_Current[type];
}

void CSubUnitTypeCounts::Add(const CSubUnitTypeCounts& other)
{
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
	{
		m_Current[type] += other.m_Current[type];
		m_Maximum[type] += other.m_Maximum[type];
	}
}

void CSubUnitTypeCounts::ResetToMaximum()
{
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
		m_Current[type] = m_Maximum[type];
}
