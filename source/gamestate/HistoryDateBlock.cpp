/*
 * Passes each statement of a dated block to the root that reads the file, and writes the block's
 * entries back in list order.
 */
#include "gamestate/HistoryDateBlock.h"

#include "gamestate/HistoryRoot.h"

CHistoryDateBlock::CHistoryDateBlock(int family, int type, CHistoryRoot& reader)
	: m_Family(family)
	, m_Type(type)
	, m_Reader(&reader)
{
}

void CHistoryDateBlock::ReadMember(CScriptReader& reader, int)
{
	m_Reader->ReadKeyword(*this, reader);
}

void CHistoryDateBlock::WriteMembers(CScriptWriter& writer) const
{
	for (const CHistoryEntry* child : GetChildren())
		child->Write(writer);
}
