/*
 * Ties a guarantee to both countries' relations and tells when it has run out.
 */
#include "diplomacy/GuaranteeAgreement.h"

#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "script/Keywords.h"

bool CGuaranteeAgreement::IsExpired() const
{
	// The comparison is strict: a guarantee started at hour 1000 still holds at hour 18520 and has
	// expired at 18521.
	return CDate(GetStartDate().GetHours() + DURATION_HOURS) < CGameState::GetInstance()->GetDate();
}

int CGuaranteeAgreement::GetType() const
{
	return KEYWORD_GUARANTEE;
}

void CGuaranteeAgreement::Apply()
{
	Link(this);
}

void CGuaranteeAgreement::Remove()
{
	Link(nullptr);
}

void CGuaranteeAgreement::Link(CAgreement* agreement) const
{
	for (CRelation* relation : {GetFirstRelation(), GetSecondRelation()})
	{
		if (relation != nullptr)
			relation->SetGuaranteeAgreement(agreement);
	}
}
