/*
 * Puts the synchronised random stream at a given position, described by a seed and a number of
 * draws. Both travel as plain integers, and Execute passes them to the stream before telling the
 * game state to take note of the random state for its checksum.
 */
#include "gamestate/SetRandomCommand.h"

#include "core/SynchedRandom.h"
#include "gamestate/GameState.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CSetRandomCommand::CSetRandomCommand()
	: CCommand(KEYWORD_SETRANDOM)
{
}

CSetRandomCommand::CSetRandomCommand(int32_t seed, int32_t count)
	: CCommand(KEYWORD_SETRANDOM)
	, m_Seed(seed)
	, m_Count(count)
{
}

void CSetRandomCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteInt(KEYWORD_SEED, m_Seed);
	writer.WriteInt(KEYWORD_COUNT, m_Count);
}

void CSetRandomCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_SEED)
		reader.ReadInt(m_Seed);
	else if (keyword == KEYWORD_COUNT)
		reader.ReadInt(m_Count);
	else
		CCommand::ReadMember(reader, keyword);
}

void CSetRandomCommand::Execute()
{
	// Seed and count must both be set before the restore, which takes no arguments and works from
	// them. Seed 42 with count 3 leaves the stream where three draws after seeding would.
	SetSynchedRandomSeed(m_Seed);
	// IsValid must have passed: a count of -1 would become 4,294,967,295 here.
	SetSynchedRandomDrawCount(static_cast<uint32_t>(m_Count));
	RestoreSynchedRandom();
	CGameState::GetInstance()->SetChecksumRandomState();
}

CCommand* CSetRandomCommand::Clone(std::string sourceName) const
{
	CSetRandomCommand* clone = new CSetRandomCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CSetRandomCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->IsHostMachine(machine);
}
