/*
 * Holds a fixed relation value for a pair of countries and, while it hasn't ended, sets it on the
 * first country when applied.
 */
#include "diplomacy/RelationAgreement.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

bool CRelationAgreement::IsExpired() const
{
	// An end date in year 1 or earlier means no end. The agreement still holds on its end date and
	// expires the day after.
	return GetEndDate().GetYear() > 1 && GetEndDate() < CGameState::GetInstance()->GetDate();
}

int CRelationAgreement::GetType() const
{
	return KEYWORD_RELATION;
}

void CRelationAgreement::Apply()
{
	if (IsExpired() || !GetFirst().IsValid() || !GetSecond().IsValid())
		return;
	if (CCountry* first = GetFirst().GetCountry())
		first->SetRelation(GetSecond(), CFixedPoint(m_Value));
}

void CRelationAgreement::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_VALUE, m_Value);
	CAgreement::WriteMembers(writer);
}

void CRelationAgreement::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_VALUE)
		reader.ReadInt(m_Value);
	else
		CAgreement::ReadMember(reader, keyword);
}
