/*
 * Hands a province to a new owner on the game's current date. The owner travels as the text of its
 * tag and is looked up again on reading. Execute dereferences the province untested, so it depends
 * on IsValid having passed.
 */
#include "country/ConquerCommand.h"

#include "country/CommandFields.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CConquerCommand::CConquerCommand()
	: CCommand(KEYWORD_CONQUERCOMMAND)
{
}

void CConquerCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteInt(KEYWORD_PROVINCE, m_Province);
	// The tag goes out as letters, which ReadCountry looks up in the country database; unknown
	// ones give a tag that IsValid refuses.
	writer.WriteString(KEYWORD_OWNER, m_Owner.GetText());
}

void CConquerCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_PROVINCE:
		reader.ReadInt(m_Province);
		break;
	case KEYWORD_OWNER:
		m_Owner = NCommandFields::ReadCountry(reader);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CConquerCommand::IsValid() const
{
	return NCommandFields::IsRealCountry(m_Owner) && NCommandFields::FindProvince(m_Province) != nullptr;
}

void CConquerCommand::Execute()
{
	NCommandFields::FindProvince(m_Province)->ChangeOwner(m_Owner, CGameState::GetInstance()->GetDate(), true);
}

CCommand* CConquerCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
