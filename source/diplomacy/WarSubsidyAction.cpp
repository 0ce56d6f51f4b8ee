/*
 * Starts or cancels war subsidies between two countries, depending on the flag the base action
 * stores. CheckRules and CanSend decide whether the action is allowed, and Execute then branches
 * into Start, which builds and registers an agreement, or Cancel, which finds the existing one and
 * ends it. Both branches turn the money into relation points through RelationChange and finish by
 * posting news to match.
 */
#include "diplomacy/WarSubsidyAction.h"

#include "country/Country.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/Relation.h"
#include "diplomacy/SubsidiesAgreement.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageParameterList.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/ValueText.h"

CWarSubsidyAction::CWarSubsidyAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date, bool start,
	int duration, CFixedPoint amount)
	: CDiplomaticAction(actor, recipient, date), m_Duration(duration), m_Amount(amount)
{
	SetValue(start);
}

int CWarSubsidyAction::GetType() const
{
	return KEYWORD_WARSUBSIDY;
}

// The copy constructor is protected, so std::make_unique could not reach it; the plain new works
// because it stands inside the class.
std::unique_ptr<CDiplomaticAction> CWarSubsidyAction::Clone() const
{
	return std::unique_ptr<CDiplomaticAction>(new CWarSubsidyAction(*this));
}

void CWarSubsidyAction::WriteMembers(CScriptWriter& writer) const
{
	CDiplomaticAction::WriteMembers(writer);
	writer.WriteInt(KEYWORD_DURATION, m_Duration);
	writer.WriteFixedPoint(KEYWORD_AMOUNT, m_Amount);
}

// Must know the same two keys that WriteMembers writes, or a saved action would lose its terms on
// loading.
void CWarSubsidyAction::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_DURATION)
		reader.ReadInt(m_Duration);
	else if (keyword == KEYWORD_AMOUNT)
		reader.ReadFixedPoint(m_Amount);
	else
		CDiplomaticAction::ReadMember(reader, keyword);
}

// Only the finished product is made whole, so small sums still add up: 0.5 a month for 12 months
// at a factor of 0.5 gives 3.
CFixedPoint CWarSubsidyAction::RelationChange(CFixedPoint amount, int duration, CFixedPoint factor)
{
	return CFixedPoint((amount * CFixedPoint(duration) * factor).ToInt());
}

bool CWarSubsidyAction::CheckRules() const
{
	// This test has to come first, because the actor's country is used below without a null check.
	if (!HasTwoCountries())
		return false;
	const CRelation* relation = GetActorCountry()->GetRelation(GetRecipient().GetIndex());
	if (relation == nullptr)
		return false;
	if (!IsStart())
		return relation->HasSubsidiesAgreement();
	// A negative sum would make the payee pay.
	return !relation->HasSubsidiesAgreement() && m_Amount >= CFixedPoint() && m_Duration >= 0;
}

bool CWarSubsidyAction::CanSend() const
{
	const CCountry* actor = GetActorCountry();
	const CCountry* recipient = GetRecipientCountry();
	return actor != nullptr && recipient != nullptr && recipient->IsAtWar() && !actor->IsAtWarWith(GetRecipient()) &&
		CDiplomaticAction::CanSend();
}

std::string CWarSubsidyAction::GetTooltip() const
{
	std::string text;
	if (GetDiplomatText(text))
		return text;
	return Localise(IsStart() ? "WAR_SUBSIDY_TIP" : "CANCEL_WAR_SUBSIDY_TIP");
}

std::string CWarSubsidyAction::GetDescription() const
{
	return IsStart() ? std::string() : Localise1("CANCELWARSUBDESC", "COUNTRY", GetRecipient().GetName());
}

// Neither CheckRules nor CanSend is called here, so the caller has to ask them beforehand; only
// missing countries are caught.
void CWarSubsidyAction::Execute()
{
	CCountry* actor = GetActorCountry();
	const CCountry* recipient = GetRecipientCountry();
	if (actor == nullptr || recipient == nullptr)
		return;
	if (IsStart())
		Start(*actor);
	else
		Cancel(*actor, *recipient);
}

void CWarSubsidyAction::Start(CCountry& actor)
{
	// The parties, sum and duration are filled in before Apply and before the agreement is handed
	// to the diplomacy, so both receive it complete.
	auto* subsidies = new CSubsidiesAgreement();
	subsidies->Init(GetActor(), GetRecipient(), GetDate());
	subsidies->SetAmount(m_Amount);
	subsidies->SetDuration(m_Duration);
	subsidies->Apply();
	CGameState::GetInstance()->GetDiplomacy().AddAgreement(subsidies, true);
	const CFixedPoint gain = RelationChange(m_Amount, m_Duration, NDiplomacy::WARSUBSIDY_RELATION_FACTOR);
	actor.ChangeRelation(GetRecipient(), gain);
	PostSubsidyNews("WARSUBSIDIES", "WEWARSUBSIDIES", "OTHERWARSUBSIDIES", gain);
}

// The loss comes from the terms stored in the running agreement, not from this action's own, and
// is worked out before EndAgreement, after which the agreement is no longer used. A loss of 6
// reaches both the relation and the news as -6. Without a subsidies agreement nothing changes and
// no news is posted.
void CWarSubsidyAction::Cancel(CCountry& actor, const CCountry& recipient)
{
	const CRelation* relation = recipient.GetRelation(GetActor().GetIndex());
	const auto* subsidies = relation != nullptr ? dynamic_cast<CSubsidiesAgreement*>(relation->GetSubsidiesAgreement()) : nullptr;
	if (subsidies == nullptr)
		return;
	const CFixedPoint loss =
		RelationChange(subsidies->GetAmount(), subsidies->GetDuration(), NDiplomacy::CANCEL_WARSUBSIDY_RELATION_FACTOR);
	actor.ChangeRelation(GetRecipient(), -loss);
	CGameState::GetInstance()->GetDiplomacy().EndAgreement(relation->GetSubsidiesAgreement());
	PostSubsidyNews("CANCELWARSUBSIDIES", "WECANCELWARSUBSIDIES", "OTHERCANCELWARSUBSIDIES", -loss);
}

void CWarSubsidyAction::PostSubsidyNews(const char* recipientType, const char* actorType, const char* otherType,
	CFixedPoint relation) const
{
	CMessageParameterList parameters = MakeNewsParameters("MESSAGE_HEAD_CHAN");
	parameters.Add("VALUE", FixedPointToDisplayString(m_Amount, 2));
	parameters.Add("DURATION", std::to_string(m_Duration));
	parameters.Add("RELATION", FormatIntColoured(relation.ToInt(), true));
	PostNews(ChooseNewsType(GetRecipient(), GetActor(), recipientType, actorType, otherType), parameters, nullptr);
}
