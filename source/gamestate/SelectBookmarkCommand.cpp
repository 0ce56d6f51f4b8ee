/*
 * Carries a bookmark as a nested object in the command's script form and, when executed, hands it
 * to the idler, which does the actual selecting. The writing and reading methods must agree on the
 * bookmark key; other keys belong to the base command.
 */
#include "gamestate/SelectBookmarkCommand.h"

#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CSelectBookmarkCommand::CSelectBookmarkCommand()
	: CCommand(KEYWORD_SELECTBOOKMARK)
{
}

CSelectBookmarkCommand::CSelectBookmarkCommand(const CBookmark& bookmark)
	: CCommand(KEYWORD_SELECTBOOKMARK)
	, m_Bookmark(bookmark)
{
}

void CSelectBookmarkCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteObject(KEYWORD_BOOKMARK, m_Bookmark);
}

void CSelectBookmarkCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_BOOKMARK)
		reader.ReadObject(m_Bookmark);
	else
		CCommand::ReadMember(reader, keyword);
}

void CSelectBookmarkCommand::Execute()
{
	CGameState::GetInstance()->GetIdler()->SelectBookmark(m_Bookmark);
}

// The copy takes the bookmark along and differs only in its source name. Nothing here keeps the
// new object.
CCommand* CSelectBookmarkCommand::Clone(std::string sourceName) const
{
	CSelectBookmarkCommand* clone = new CSelectBookmarkCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CSelectBookmarkCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->IsHostMachine(machine);
}
