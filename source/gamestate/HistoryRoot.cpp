/*
 * Splits the members of a history into date blocks and undated statements, with each block reading
 * its braces through this same root.
 */
#include "gamestate/HistoryRoot.h"

#include "gamestate/HistoryDateBlock.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cstdlib>

bool CHistoryRoot::IsDateKey(const std::string& key)
{
	// The number ends at the first non-digit: "1453.5.29" gives 1453, a plain word gives 0.
	return std::atoi(key.c_str()) != 0;
}

bool CHistoryRoot::IsYesValue(const CToken& value)
{
	return value.type == KEYWORD_YES || value.text == "yes";
}

void CHistoryRoot::ReadMember(CScriptReader& reader, int)
{
	const std::string key = reader.GetKey().text;
	if (!IsDateKey(key))
	{
		ReadKeyword(*this, reader);
		return;
	}
	CDate date = CDate::InitNull();
	// A dated block whose key is no date of the calendar is reported and passed over.
	if (!reader.ReadKeyDate(date))
	{
		reader.SkipValue();
		return;
	}
	auto* block = new CHistoryDateBlock(GetFamily(), GetType(), *this);
	if (reader.GetValueType() == TOKEN_OPEN_BRACE)
		reader.ReadObject(*block);
	else
		reader.SkipValue();
	// The root's own date is set first because AddEntry copies it to the block and its entries;
	// the root is left with the date of the last block read.
	SetOwnDate(date);
	TakeEntry(block);
}

void CHistoryRoot::WriteMembers(CScriptWriter& writer) const
{
	for (const CHistoryEntry* child : GetChildren())
	{
		if (child->IsDateBlock())
			writer.WriteNamedObject(child->GetDate().ToString(), *child);
		else
			child->Write(writer);
	}
}
