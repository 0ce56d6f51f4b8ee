#include "diplomacy/WarSubsidyAction.h"

#include "country/Country.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/Relation.h"
#include "diplomacy/SubsidiesAgreement.h"
#include "gamestate/GameState.h"
#include "rules/Defines.h"
#include "script/Keywords.h"

CWarSubsidyAction::CWarSubsidyAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date, bool start,
	int duration, CFixedPoint amount)
	: m_Actor(actor), m_Recipient(recipient), m_Date(date), m_Start(start), m_Duration(duration), m_Amount(amount)
{
}

int CWarSubsidyAction::GetType() const
{
	return KEYWORD_WARSUBSIDY;
}

CFixedPoint CWarSubsidyAction::RelationChange(CFixedPoint amount, int duration, CFixedPoint factor)
{
	return CFixedPoint((amount * CFixedPoint(duration) * factor).ToInt());
}

bool CWarSubsidyAction::CheckRules() const
{
	const CCountry* actor = m_Actor.IsValid() ? m_Actor.GetCountry() : nullptr;
	const CCountry* recipient = m_Recipient.IsValid() ? m_Recipient.GetCountry() : nullptr;
	if (actor == nullptr || recipient == nullptr || actor == recipient)
		return false;
	const CRelation* relation = actor->GetRelation(m_Recipient.GetIndex());
	if (relation == nullptr)
		return false;
	if (!m_Start)
		return relation->HasSubsidiesAgreement();
	// A negative sum would make the payee pay.
	return !relation->HasSubsidiesAgreement() && m_Amount >= CFixedPoint() && m_Duration >= 0;
}

bool CWarSubsidyAction::CanSend() const
{
	const CCountry* actor = m_Actor.IsValid() ? m_Actor.GetCountry() : nullptr;
	const CCountry* recipient = m_Recipient.IsValid() ? m_Recipient.GetCountry() : nullptr;
	return actor != nullptr && recipient != nullptr && recipient->IsAtWar() && !actor->IsAtWarWith(m_Recipient) &&
		actor->GetEnvoys(0) >= CFixedPoint(1);
}

void CWarSubsidyAction::Execute()
{
	CCountry* actor = m_Actor.IsValid() ? m_Actor.GetCountry() : nullptr;
	CCountry* recipient = m_Recipient.IsValid() ? m_Recipient.GetCountry() : nullptr;
	if (actor == nullptr || recipient == nullptr)
		return;
	CDiplomacy& diplomacy = CGameState::GetInstance()->GetDiplomacy();
	if (m_Start)
	{
		auto* subsidies = new CSubsidiesAgreement();
		subsidies->Init(m_Actor, m_Recipient, m_Date);
		subsidies->SetAmount(m_Amount);
		subsidies->SetDuration(m_Duration);
		subsidies->Apply();
		diplomacy.AddAgreement(subsidies, true);
		actor->ChangeRelation(m_Recipient, RelationChange(m_Amount, m_Duration, NDiplomacy::WARSUBSIDY_RELATION_FACTOR));
		return;
	}
	const CRelation* relation = recipient->GetRelation(m_Actor.GetIndex());
	const auto* subsidies = relation != nullptr ? dynamic_cast<CSubsidiesAgreement*>(relation->GetSubsidiesAgreement()) : nullptr;
	if (subsidies == nullptr)
		return;
	const CFixedPoint loss =
		RelationChange(subsidies->GetAmount(), subsidies->GetDuration(), NDiplomacy::CANCEL_WARSUBSIDY_RELATION_FACTOR);
	actor->ChangeRelation(m_Recipient, -loss);
	diplomacy.EndAgreement(relation->GetSubsidiesAgreement());
}
