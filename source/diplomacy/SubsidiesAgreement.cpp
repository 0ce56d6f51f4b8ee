/*
 * Keeps a monthly subsidy between two countries by hanging one agreement on the relations of both
 * sides and by working out when its term is over.
 */
#include "diplomacy/SubsidiesAgreement.h"

#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

bool CSubsidiesAgreement::IsExpired() const
{
	CDate end = GetStartDate();
	end.AddMonths(m_Duration);
	// The last day still counts: three months from 1 January end on 1 April, and the agreement
	// expires only once today is later than that.
	return end < CGameState::GetInstance()->GetDate();
}

int CSubsidiesAgreement::GetType() const
{
	return KEYWORD_SUBSIDIES;
}

void CSubsidiesAgreement::Apply()
{
	Link(this);
}

void CSubsidiesAgreement::Remove()
{
	Link(nullptr);
}

void CSubsidiesAgreement::Link(CAgreement* agreement) const
{
	// Both relations get the same pointer, or null on removal, so the two sides agree; a missing
	// relation is skipped.
	for (CRelation* relation : {GetFirstRelation(), GetSecondRelation()})
	{
		if (relation != nullptr)
			relation->SetSubsidiesAgreement(agreement);
	}
}

void CSubsidiesAgreement::WriteMembers(CScriptWriter& writer) const
{
	CAgreement::WriteMembers(writer);
	writer.WriteFixedPoint(KEYWORD_AMOUNT, m_Amount);
	writer.WriteInt(KEYWORD_DURATION, m_Duration);
}

void CSubsidiesAgreement::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_AMOUNT)
		reader.ReadFixedPoint(m_Amount);
	else if (keyword == KEYWORD_DURATION)
		reader.ReadInt(m_Duration);
	else
		CAgreement::ReadMember(reader, keyword);
}
