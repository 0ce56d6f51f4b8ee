/*
 * Carries out the offer of one province for a price, from the seller's checks to the change of
 * owner. The rule check also gates sending, the acceptance score rates the deal from the buyer's
 * view, and execution acts on the answer the offer has received. Only the province's number is
 * kept, so every step that needs the province looks it up again and copes with finding none. Price
 * and province number are all this action adds to the saved data of its base class.
 */
#include "diplomacy/SellProvAction.h"

#include "ai/CountryAI.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/Ledger.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageParameterList.h"
#include "map/Province.h"
#include "rules/Culture.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The largest price in either direction whose money the treasuries can hold.
constexpr int MAX_PRICE = INT32_MAX / 1000 - 1;
}

CSellProvAction::CSellProvAction(const CCountryTag& seller, const CCountryTag& buyer, const CDate& date, int price, int province)
	: CDiplomaticAction(seller, buyer, date), m_Amount(price), m_Province(province)
{
}

void CSellProvAction::WriteMembers(CScriptWriter& writer) const
{
	CDiplomaticAction::WriteMembers(writer);
	writer.WriteInt(KEYWORD_PROVINCE, m_Province);
	writer.WriteInt(KEYWORD_AMOUNT, m_Amount);
}

void CSellProvAction::ReadMember(CScriptReader& reader, int keyword)
{
	// Only the two own keywords are taken here; anything else goes to the base class, so the keys
	// may come in whatever order.
	if (keyword == KEYWORD_PROVINCE)
		reader.ReadInt(m_Province);
	else if (keyword == KEYWORD_AMOUNT)
		reader.ReadInt(m_Amount);
	else
		CDiplomaticAction::ReadMember(reader, keyword);
}

int CSellProvAction::GetType() const
{
	return KEYWORD_SELLPROV;
}

std::unique_ptr<CDiplomaticAction> CSellProvAction::Clone() const
{
	// The copy constructor is protected, so std::make_unique could not call it; a plain new inside
	// the class can.
	return std::unique_ptr<CDiplomaticAction>(new CSellProvAction(*this));
}

bool CSellProvAction::CheckRules() const
{
	// HasTwoCountries must come first, because the seller is dereferenced below without a test of
	// its own. The limit is 2147482, which times the fixed-point scale of 1000 gives 2147482000
	// and so stays under INT32_MAX.
	if (!HasTwoCountries() || m_Amount < -MAX_PRICE || m_Amount > MAX_PRICE)
		return false;
	const CCountry* seller = GetActorCountry();
	if (seller->IsAtWarWith(GetRecipient()) || seller->IsAtWar())
		return false;
	const CProvince* province = NCommandFields::FindProvince(m_Province);
	// An occupied province fails here: its owner is still the seller, but its controller is not.
	return province != nullptr && province->GetOwner() == GetActor() && province->GetController() == GetActor();
}

bool CSellProvAction::CanSend() const
{
	return CDiplomaticAction::CanSend() && CheckRules();
}

std::string CSellProvAction::GetTooltip() const
{
	return Localise("SELLPROVTITLE");
}

std::string CSellProvAction::GetDescription() const
{
	return "SELLPROV_REQDESC";
}

int CSellProvAction::GetAcceptance() const
{
	const CCountry* buyer = GetRecipientCountry();
	const CProvince* province = NCommandFields::FindProvince(m_Province);
	if (buyer == nullptr || province == nullptr)
		return 0;
	const CCountryTag& tag = GetRecipient();
	// The added one keeps a free offer from dividing by zero. With a base tax of 4, a price of 49
	// gives 100 / 50 = 2 points and a price of 9 gives 10; a price of 0 gives 100, which the clamp
	// cuts to 40.
	CFixedPoint score = FixedQuotient(CFixedPoint(25) * province->GetBaseTax(), CFixedPoint(m_Amount + 1));
	score = std::clamp(score, CFixedPoint(1), CFixedPoint(40));
	const bool core = province->IsCoreOf(tag);
	if (core)
		score += CFixedPoint(20);
	// The culture cases exclude each other and the closest match wins. An accepted culture from
	// outside the primary culture's group neither gains nor loses points.
	const CCulture* culture = province->GetCulture();
	const CCulture* primary = buyer->GetPrimaryCulture();
	if (culture != nullptr && culture == primary)
		score += CFixedPoint(25);
	else if (culture != nullptr && primary != nullptr && culture->GetGroup() != nullptr &&
		culture->GetGroup() == primary->GetGroup())
		score += CFixedPoint(10);
	else if (!buyer->IsAcceptedCulture(culture))
		score -= CFixedPoint(20);
	if (province->BordersCountry(tag))
	{
		score += CFixedPoint(10);
		// A free province at the buyer's own border is taken outright, whatever the score has come
		// to so far.
		if (m_Amount == 0)
			return 100;
	}
	else if (!province->IsOwnedPort() && !core)
		score -= CFixedPoint(99);
	// Each core on the province costs one point, whichever country holds it.
	score -= CFixedPoint(province->GetCores().GetCount());
	score += CFixedPoint(std::min(buyer->GetCountryAI().GetConquerWish(m_Province) / 2, 100));
	const CFixedPoint treasury = buyer->GetTreasury();
	// The raw value is in thousandths, so this compares whole units. A price of 150 against a
	// treasury of 99 gives 150 / 100 - 1 = 0.5 and costs 50 points.
	if (m_Amount > treasury.GetRaw() / 1000)
	{
		const CFixedPoint excess = FixedQuotient(CFixedPoint(m_Amount), treasury + CFixedPoint(1)) - CFixedPoint(1);
		// A treasury deep in debt turns the quotient negative: 50 against -101 gives -0.5 - 1 =
		// -1.5, and the offer scores 0.
		if (excess < CFixedPoint())
			return 0;
		score -= excess * CFixedPoint(100);
	}
	return score.GetRaw() / 1000;
}

CMessageParameterList CSellProvAction::MakeSaleParameters() const
{
	CMessageParameterList parameters = MakeNewsParameters("MESSAGE_HEAD_CHAN");
	parameters.Add("VALUE", std::to_string(m_Amount));
	const CProvince* province = NCommandFields::FindProvince(m_Province);
	// The name is left empty when the province is not found, so the news can still be built.
	const std::string name = province != nullptr ? province->GetName() : std::string();
	parameters.Add("PROVINCE", name);
	parameters.Add("PROV", name);
	return parameters;
}

void CSellProvAction::Execute()
{
	CCountry* seller = GetActorCountry();
	CCountry* buyer = GetRecipientCountry();
	CProvince* province = NCommandFields::FindProvince(m_Province);
	// Leaving before anything is booked means that no side pays or loses prestige for a sale that
	// cannot be completed.
	if (seller == nullptr || buyer == nullptr || province == nullptr)
		return;
	if (GetAnswer() == ANSWER_DECLINED)
	{
		if (CGameState::GetInstance()->GetPlayerTag() == GetActor())
			PostNews("THEYDECLINESELLPROV", MakeSaleParameters(), nullptr);
		return;
	}
	// An offer without an answer yet changes nothing.
	if (GetAnswer() != ANSWER_ACCEPTED)
		return;
	seller->AddPrestige(-PrestigeCost(NDiplomacy::SELL_PROVINCE_PRESTIGE_COST));
	PostNews(ChooseNewsType(GetRecipient(), GetActor(), "SELLPROV", "WESELLPROV", "OTHERSELLPROV"), MakeSaleParameters(),
		nullptr);
	province->RemoveCore(GetActor(), true);
	// The same amount is booked as the seller's income and the buyer's expense, so both sides must
	// use this one value.
	const CFixedPoint price = CFixedPoint(m_Amount);
	seller->AddIncome(INCOME_SPOILS_OF_WAR, price);
	buyer->AddExpense(EXPENSE_PEACE, price);
	province->ChangeOwner(GetRecipient(), CGameState::GetInstance()->GetDate(), true);
}
