/*
 * Carries a player's change to a country's rally points as a command that can be written, read
 * back, checked and executed. The fields hold the whole request, and Execute turns them into one
 * call on the country. IsValid has to pass first, because Execute uses the country without testing
 * it.
 */
#include "country/SetRallyPointCommand.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

// Starts without a real country, so the command is not valid until its members have been read.
CSetRallyPointCommand::CSetRallyPointCommand()
	: CCountryCommand(KEYWORD_SET_RALLY_POINT, CCountryTag())
{
}

CSetRallyPointCommand::CSetRallyPointCommand(bool naval, const CCountryTag& country, bool enable, int province, bool merge,
	bool removeAll)
	: CCountryCommand(KEYWORD_SET_RALLY_POINT, country)
	, m_Enable(enable)
	, m_Province(province)
	, m_Merge(merge)
	, m_Naval(naval)
	, m_RemoveAll(removeAll)
{
}

void CSetRallyPointCommand::WriteMembers(CScriptWriter& writer) const
{
	CCountryCommand::WriteMembers(writer);
	writer.WriteBool(KEYWORD_ENABLE, m_Enable);
	writer.WriteInt(KEYWORD_PROVINCE, m_Province);
	writer.WriteBool(KEYWORD_MERGE_AT_RALLY_POINT, m_Merge);
	writer.WriteBool(KEYWORD_IS_NAVAL, m_Naval);
	writer.WriteBool(KEYWORD_REMOVE_ALL, m_RemoveAll);
}

void CSetRallyPointCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_ENABLE:
		reader.ReadBool(m_Enable);
		break;
	case KEYWORD_PROVINCE:
		reader.ReadInt(m_Province);
		break;
	case KEYWORD_MERGE_AT_RALLY_POINT:
		reader.ReadBool(m_Merge);
		break;
	case KEYWORD_IS_NAVAL:
		reader.ReadBool(m_Naval);
		break;
	case KEYWORD_REMOVE_ALL:
		reader.ReadBool(m_RemoveAll);
		break;
	default:
		CCountryCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CSetRallyPointCommand::IsValid() const
{
	// The province is required for every form of the command, so a removal of all points must name
	// an existing one too, although Execute does not use it then.
	return m_Province > 0 && NCommandFields::FindProvince(m_Province) != nullptr &&
		   NCommandFields::IsRealCountry(GetCountry());
}

void CSetRallyPointCommand::Execute()
{
	CCountry& country = *GetCountry().GetCountry();
	// Removing all takes precedence over m_Enable. It clears only the kind m_Naval selects, so the
	// other kind's points stay.
	if (m_RemoveAll)
		country.RemoveRallyPointsOfKind(m_Naval);
	else if (m_Enable)
		country.SetRallyPoint(m_Province, m_Naval, m_Merge);
	else
		country.RemoveRallyPoint(m_Province, m_Naval);
}

CCommand* CSetRallyPointCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
