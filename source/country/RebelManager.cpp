/*
 * Rolls for revolts in the provinces a country controls, sizes and starts them, and hands
 * provinces over to a country that becomes independent. MonthlyCheck picks the country's day and
 * calls CheckRisings, which draws for each province, asks GetRebelSize for the regiments and
 * passes a picked rebel type to StartRising. The draws come from the synchronised random source,
 * so their number and order must be the same on every machine.
 */
#include "country/RebelManager.h"

#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/RebelFaction.h"
#include "rules/RebelTypeDatabase.h"

#include <algorithm>

namespace
{
CRebelManager* s_RebelManager = nullptr;

// The draws of the revolt check, logged under the check's number.
constexpr int RANDOM_SITE_REVOLT = 27;
constexpr int RISING_DRAW_MODULO = 12;
constexpr CFixedPoint MIN_SIZE_FACTOR = CFixedPoint(1);
constexpr CFixedPoint MAX_SIZE_FACTOR = CFixedPoint(20);
constexpr int MEN_PER_REGIMENT = 1000;
}

CRebelManager* CRebelManager::GetInstance()
{
	if (s_RebelManager == nullptr)
		s_RebelManager = new CRebelManager();
	return s_RebelManager;
}

void CRebelManager::DestroyInstance()
{
	delete s_RebelManager;
	s_RebelManager = nullptr;
}

// The remainder lies between 0 and the month's length less one, so each index meets one day a
// month. Index 65 gives day 3 in a month of 31 days and day 5 in one of 30.
bool CRebelManager::IsCheckDay(int countryIndex, const CDate& date)
{
	return countryIndex % date.GetDaysInMonth() == date.GetDay();
}

void CRebelManager::MonthlyCheck(const CCountry& country)
{
	if (country.GetTag().IsRebel() || country.GetNumOwnedProvinces() == 0)
		return;
	if (IsCheckDay(country.GetTag().GetIndex(), CGameState::GetInstance()->GetDate()))
		CheckRisings(country, 0);
}

void CRebelManager::CheckRisings(const CCountry& country, int extraRevoltRisk)
{
	if (country.GetNumOwnedProvinces() == 0)
		return;
	CGameState* state = CGameState::GetInstance();
	// At least 1, since the draw below is divided by it.
	const int modulo = std::max(NBase::REVOLT_RISK_MODULO, 1);
	// A rising changes control: the walk goes over a copy of the list. The copy goes by province id, as a loaded
	// game rebuilds the list, so that a game and its save draw alike.
	std::vector<int> controlled = country.GetControlledProvinces();
	std::sort(controlled.begin(), controlled.end());
	for (int id : controlled)
	{
		CProvince* province = state->FindProvince(id);
		if (province == nullptr)
			continue;
		// Tenfold risk is compared with the draw: a revolt risk of 5 gives 50, so with a modulo of
		// 1000 the remainders 0 to 49 pass, which is 5 in 100.
		const CFixedPoint risk = (province->GetRevoltRisk() + CFixedPoint(extraRevoltRisk)) * CFixedPoint(10);
		if (GetSynchedRandomLogged(RANDOM_SITE_REVOLT, 0) % modulo >= risk.ToInt())
			continue;
		// This second draw is made only after the first has passed, and lets one in twelve
		// through.
		if (GetSynchedRandomLogged(RANDOM_SITE_REVOLT, 0) % RISING_DRAW_MODULO != 0)
			continue;
		// The same tenfold risk is the size factor, held between 1 and 20: a revolt risk of 0.8
		// gives 8, while 5 gives 50 and is cut to 20.
		const int size = GetRebelSize(*province, std::clamp(risk, MIN_SIZE_FACTOR, MAX_SIZE_FACTOR));
		if (const CRebelType* type = CRebelTypeDatabase::GetInstance()->PickRebelType(*province))
			StartRising(*province, type, size, CCountryTag());
	}
}

int CRebelManager::GetRebelSize(const CProvince& province, CFixedPoint factor) const
{
	// The raw 100 is 0.1 and the scale is 0.25. Manpower 200 and base tax 10 give (2 + 1) * 0.25 =
	// 0.75, and a factor of 20 makes that 15 regiments.
	CFixedPoint size = (province.GetManpower() / CFixedPoint(100) + province.GetBaseTax() * CFixedPoint::FromRaw(100)) *
		REVOLT_SIZE_SCALE;
	const CMap* map = CMap::GetInstance();
	if (map != nullptr && province.GetTemplate() != nullptr && province.GetTemplate()->IsIsland(*map))
		size = size / CFixedPoint(2);
	const int regiments = std::max((size * factor).ToInt(), 1);
	const CCountry* controller = province.GetController().GetCountry();
	// The first division drops the fixed-point scale, the second turns men into regiments: 8500
	// men allow 8. The cap is applied after the minimum of 1, so a controller with fewer than 1000
	// men, or none, gives 0, which StartRising lifts to 1.
	const int cap = controller != nullptr ? controller->GetMaxManpower().GetRaw() / 1000 / MEN_PER_REGIMENT : 0;
	return std::min(regiments, cap);
}

void CRebelManager::StartRising(CProvince& province, const CRebelType* type, int size, const CCountryTag& friendTag)
{
	if (type == nullptr)
		return;
	size = std::max(size, 1);
	CGameState* state = CGameState::GetInstance();
	CRebelFaction* faction = state->FindRebelFaction(province, *type);
	// A new movement rises empty, then raises its army as a joining one does.
	if (faction == nullptr)
		faction = state->CreateRebelFaction(province, *type, 0);
	faction->SpawnRebels(province, size, std::string(), friendTag);
}

void CRebelManager::StartRisingOfType(CProvince& province, int size, const CCountryTag& tag)
{
	if (const CRebelType* type = CRebelTypeDatabase::GetInstance()->PickRebelType(province))
		StartRising(province, type, size, tag);
}

void CRebelManager::GrantIndependence(const CCountryTag& tag, const std::vector<int>& provinces)
{
	CGameState* state = CGameState::GetInstance();
	CCountry* country = tag.GetCountry();
	if (provinces.empty() || country == nullptr)
		return;
	const CProvince* first = state->FindProvince(provinces.front());
	// Taken before the loop, because ChangeOwner replaces the owner that the message has to name.
	const CCountryTag oppressor = first != nullptr ? first->GetOwner() : CCountryTag();
	const CDate& now = state->GetDate();
	// One day before now, written into the relations of both sides below.
	const CDate lastWar(now.GetHours() - CDate::HOURS_PER_DAY);
	std::vector<int> formerOwners;
	const int historicalCapital = country->GetHistoricalCapital();
	for (int id : provinces)
	{
		CProvince* province = state->FindProvince(id);
		if (province == nullptr)
			continue;
		const CCountryTag owner = province->GetOwner();
		CCountry* former = owner.GetCountry();
		// An owner losing several provinces has its relations dated once.
		if (former != nullptr && std::find(formerOwners.begin(), formerOwners.end(), owner.GetIndex()) == formerOwners.end())
		{
			formerOwners.push_back(owner.GetIndex());
			if (CRelation* relation = country->GetRelation(owner.GetIndex()))
				relation->SetLastWar(lastWar);
			if (CRelation* relation = former->GetRelation(tag.GetIndex()))
				relation->SetLastWar(lastWar);
		}
		province->ChangeOwner(tag, now, true);
		if (!province->IsCoreOf(tag))
			province->AddCore(tag, true);
		if (id == historicalCapital && country->GetCapital() != id)
			country->SetCapital(id, false);
	}
	CMessageParameterList parameters;
	parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_CHAN"));
	parameters.Add("ACTOR", country->GetName());
	parameters.Add("OPRESSOR", oppressor.IsValid() ? oppressor.GetName() : std::string());
	CMessageHandler* handler = CMessageHandler::GetInstance();
	// Read after the loop, so a capital moved there is the one the message points to.
	CProvince* capital = state->FindProvince(country->GetCapital());
	const CMessageValue message(handler->GetMessageType("INDEPENDANCE"), parameters, tag, 0, capital, CCountryTag(), 0,
		std::string());
	handler->DisplayMessage(message, [country](const CMessageValue& value) { return country->GotoMessageCountryCapital(value); });
}
