// The statements of one date of a history: every entry in it carries the block's date and applies with it.
#pragma once

#include "gamestate/HistoryEntry.h"

class CHistoryRoot;

class CHistoryDateBlock : public CHistoryEntry
{
public:
	// A block of the root's family; the root reads its statements while the block reads its own text.
	CHistoryDateBlock(int family, int type, CHistoryRoot& reader);

	int GetFamily() const override { return m_Family; }
	int GetType() const override { return m_Type; }
	bool IsDateBlock() const override { return true; }
	void ReadMember(CScriptReader& reader, int keyword) override;
	void WriteMembers(CScriptWriter& writer) const override;

private:
	int m_Family;
	int m_Type;
	CHistoryRoot* m_Reader;
};
