/*
 * Decides what the country builds for its forces and when it sheds some. Each think refreshes the
 * spare manpower, then gives one turn to warships, transports or land recruiting, in a rotating
 * order of preference. The builders pick a brigade and a province by score and end in PostBuild,
 * which charges the King's money and posts the command. Recruit and CheckUpkeep set m_OverBudget,
 * and DisbandWeakest acts on it in peacetime and clears it. Recruit relies on the spare manpower
 * that Think has just computed.
 */
#include "ai/AIPlanBuildArmy.h"

#include "ai/AIAdmiral.h"
#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "ai/CountryAI.h"
#include "country/BuildUnitCommand.h"
#include "country/Country.h"
#include "country/Ledger.h"
#include "gamestate/GameState.h"
#include "map/Area.h"
#include "map/Construction.h"
#include "map/Province.h"
#include "military/DisbandRegimentCommand.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"
#include "rules/SubUnitDefinition.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
constexpr int TYPE_BIG_SHIP = 7;
constexpr int TYPE_TRANSPORT = 10;
constexpr int MAX_QUEUE = 3;

bool IsBuildable(const CBrigade& brigade)
{
	return brigade.IsValid() && !brigade.IsBroken();
}

// The templates of the country's own files.
const std::vector<const CBrigade*>& OwnBrigades(const CCountry& country)
{
	return CBrigadeDatabase::GetInstance()->GetCountryBrigades(country.GetTag().GetText());
}

int MilitaryValue(const CBrigade& brigade)
{
	// The raw value counts thousandths, which is why the ship builders scale their random bonus by
	// 1000 and Recruit divides by 1000.
	return brigade.GetDefinition().GetAIValue().GetRaw();
}

// Upkeep of the regiments and ships, fixed point.
CFixedPoint Upkeep(const CCountry& country)
{
	return country.GetLandMaintenance() + country.GetNavalMaintenance();
}

float ToMoney(CFixedPoint value)
{
	return static_cast<float>(value.GetRaw()) / 1000.0f;
}

bool HasActiveConstruction(const CProvince& province)
{
	// A queue in a besieged province does not count as active.
	return !province.GetConstructions().empty() && !province.HasSiege();
}

std::vector<CProvince*> OwnedProvinces(const CCountry& country)
{
	std::vector<CProvince*> provinces;
	const CGameState* state = CGameState::GetInstance();
	for (int id : country.GetOwnedProvinces())
	{
		if (CProvince* province = state->FindProvince(id))
			provinces.push_back(province);
	}
	return provinces;
}
} // namespace

int CAIPlanBuildArmy::DrawBelow(int span) const
{
	// The unsigned cast keeps the remainder from going negative when the random number is
	// negative. The span must be above zero.
	return static_cast<int>(static_cast<unsigned>(AIRandom()) % static_cast<unsigned>(span));
}

bool CAIPlanBuildArmy::BlocksRecruiting(int forces, int owned, int occupied, int ratio, float spendable, CFixedPoint upkeep)
{
	// Recruiting stays open without any forces, or once more than a twentieth of the land is
	// occupied: with 40 provinces owned, 2 occupied may still block, 3 may not. The ratio is in
	// thousandths, so upkeep up to 75% of income does not block either.
	if (forces < 1 || owned < 20 * occupied || ratio <= 750)
		return false;
	if (ratio > 1250)
		return true;
	// Between 75% and 125% the money in hand decides: it must cover twelve months. An upkeep of
	// 10.000 is raw 10000, which gives 120000 raw, or 120 in money. The product is taken in 64
	// bits because it can outgrow an int.
	const std::int64_t yearUpkeep = static_cast<std::int64_t>(12000) * upkeep.GetRaw() / 1000;
	return spendable < static_cast<float>(yearUpkeep) / 1000.0f;
}

void CAIPlanBuildArmy::Activate()
{
	SetPriority(PRIORITY);
	CAIPlan::Activate();
	SetCountdown(1);
}

int CAIPlanBuildArmy::GetUpkeepRatio(const CCountry& country)
{
	// The result is upkeep in thousandths of income: 8.000 against 10.000 gives 800. Zero income
	// gives -1, which avoids the division and lies below the limits that the callers compare with.
	const std::int64_t income = country.GetEstimatedMonthlyIncome().GetRaw();
	if (income == 0)
		return -1;
	const std::int64_t ratio = static_cast<std::int64_t>(Upkeep(country).GetRaw()) * 1000 / income;
	// Clamped before the cast, since a tiny income can push the ratio beyond the range of an int.
	return static_cast<int>(std::clamp<std::int64_t>(ratio, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int CAIPlanBuildArmy::ComputeSpareManpower(const CCountry& country)
{
	const int manpower = country.GetManpower().GetRaw() / 1000;
	int full = 0;
	int needed = 0;
	for (const CUnit* unit : country.GetUnits())
	{
		std::int64_t unitFull = 0;
		for (const CSubUnit* subUnit : unit->GetSubUnits())
			unitFull += (subUnit->GetDefinition().GetManpowerCost() * subUnit->GetMaxStrength()).GetRaw();
		full += static_cast<int>(unitFull / 1000);
		needed += unit->GetReinforceCost().GetRaw() / 1000;
	}
	// The reserve is the larger of half the manpower cost of all units at full strength and what
	// reinforcement needs now. With 50 in the pool, a full cost of 60 and a need of 20, the
	// reserve is 30 and 20 are spare. A shortfall counts as zero.
	return std::max(0, manpower - std::max(full / 2, needed));
}

bool CAIPlanBuildArmy::IsCapitalPlanShort() const
{
	const CAIKing* king = dynamic_cast<const CAIKing*>(GetKing());
	// If the owner is not a CAIKing, this and the helpers below fall back to a neutral answer such
	// as false or zero.
	return king != nullptr && king->IsCapitalPlanShort();
}

int CAIPlanBuildArmy::GetCapitalPlanRegiments() const
{
	const CAIKing* king = dynamic_cast<const CAIKing*>(GetKing());
	return king != nullptr ? king->GetCapitalPlanRegiments() : 0;
}

bool CAIPlanBuildArmy::IsHomePort(const CProvince& province) const
{
	const CAIKing* king = dynamic_cast<const CAIKing*>(GetKing());
	const CAIAdmiral* admiral = king != nullptr ? king->GetAdmiral() : nullptr;
	return admiral != nullptr && admiral->IsHomePort(province);
}

int CAIPlanBuildArmy::GetOccupiedProvinceCount() const
{
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return 0;
	int count = 0;
	// Occupied means owned by the country but controlled by another tag.
	for (const CProvince* province : OwnedProvinces(*country))
		count += province->GetController().GetIndex() != country->GetTag().GetIndex() ? 1 : 0;
	return count;
}

float CAIPlanBuildArmy::GetSpendable() const
{
	const CAIKing* king = dynamic_cast<const CAIKing*>(GetKing());
	return king != nullptr ? king->GetSpendableMoney() : 0.0f;
}

void CAIPlanBuildArmy::Spend(float money)
{
	// Money is charged when the order is posted, not when the command is carried out, so several
	// orders in one think draw on the same budget.
	if (CAIKing* king = dynamic_cast<CAIKing*>(GetKing()))
		king->SpendSpendableMoney(money);
}

bool CAIPlanBuildArmy::IsUsable(const CCountry& country, const CProvince& province) const
{
	// The country must both own and control the province, and neither a siege nor a battle may be
	// going on there.
	return province.GetOwner().GetIndex() == country.GetTag().GetIndex() &&
		   province.GetController().GetIndex() == country.GetTag().GetIndex() && !province.HasSiege() &&
		   province.GetBattle() == nullptr;
}

void CAIPlanBuildArmy::Think()
{
	// Set before the early returns, so a think that does nothing still schedules the next one, 1
	// to 3 steps ahead.
	SetCountdown(DrawBelow(3) + 1);
	CCountry* country = GetCountryTag().GetCountry();
	if (!IsActive() || country == nullptr)
		return;
	const CCountryAI& memory = country->GetCountryAI();
	if (!memory.IsInitialized() && !memory.IsStatic())
		return;
	m_SpareManpower = ComputeSpareManpower(*country);
	const bool recruiting = m_SpareManpower > 0 && !memory.WantsBuildingsNotArmy();
	const bool warship = !memory.WantsBuildingsNotNavy();
	const bool transport = !memory.HasEnoughTransports();
	// The first permitted branch takes the turn, even if it then finds nothing to build. With
	// warships refused and transports allowed, case 0 goes to transports. Rotating the first
	// choice keeps one kind from starving the others.
	switch (m_RotationCounter % 3)
	{
	case 0:
		if (warship)
			BuildWarship();
		else if (transport)
			BuildTransport();
		else if (recruiting)
			Recruit();
		break;
	case 1:
		if (recruiting)
			Recruit();
		else if (transport)
			BuildTransport();
		else if (warship)
			BuildWarship();
		break;
	default:
		if (transport)
			BuildTransport();
		else if (warship)
			BuildWarship();
		else if (recruiting)
			Recruit();
		break;
	}
	++m_RotationCounter;
	// When the country prefers buildings to an army, Recruit does not run and cannot judge the
	// budget, so CheckUpkeep does it instead.
	if (!m_OverBudget && memory.WantsBuildingsNotArmy())
		CheckUpkeep();
	if (m_OverBudget && !country->IsAtWar())
		DisbandWeakest();
}

bool CAIPlanBuildArmy::PassesShipBudget(const CCountry& country) const
{
	if (GetUpkeepRatio(country) > 1000)
		return false;
	const std::int64_t sixMonths = static_cast<std::int64_t>(6000) * Upkeep(country).GetRaw() / 1000;
	// Ships need upkeep no higher than income and six months of it in hand: an upkeep of 10.000
	// asks for 60.
	return GetSpendable() >= static_cast<float>(sixMonths) / 1000.0f;
}

float CAIPlanBuildArmy::PortScore(const CCountry& country, const CBrigade& brigade, const CProvince& province)
{
	int days = country.GetBrigadeBuildTime(brigade, &province, true);
	if (HasActiveConstruction(province))
	{
		// A new order waits behind the queue, so remaining days count too: 100 days to build plus
		// 60 queued scores 340. Beyond 500 days the score turns negative and cannot beat the
		// callers' starting zero.
		for (const auto& item : province.GetConstructions())
			days += item->GetRemaining();
	}
	return 500.0f - static_cast<float>(days);
}

void CAIPlanBuildArmy::PostBuild(CCountry& country, const CBrigade& brigade, CProvince& province)
{
	// The cost is taken for the chosen province, whereas the ship builders checked affordability
	// without one.
	Spend(ToMoney(country.GetBrigadeCost(brigade, &province, true)));
	auto* command = new CBuildUnitCommand(country.GetTag(), &brigade, CIdPair(), CIdPair(), province.GetId());
	// The ids travel with the command: a controller's outbox gives them on the main thread.
	if (GetController() == nullptr)
		command->AssignIds();
	PostCommand(command);
}

void CAIPlanBuildArmy::BuildTransport()
{
	CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return;
	int garrisons = 0;
	// A country with no regiments or ships, finished or under construction, orders no transports.
	// The garrison count is required by the call but not used here.
	if (country->CountSubUnitsWithConstruction(garrisons) < 1 || !PassesShipBudget(*country))
		return;
	const float money = GetSpendable();
	const CBrigade* best = nullptr;
	int bestValue = 0;
	for (const CBrigade* brigade : OwnBrigades(*country))
	{
		if (!IsBuildable(*brigade) || !brigade->GetDefinition().IsTransport())
			continue;
		if (money < ToMoney(country->GetBrigadeCost(*brigade, nullptr, true)))
			continue;
		// The draw adds 0 to 9 whole points to the AI value, so the choice varies between brigades
		// of similar worth. A total of zero cannot win.
		const int value = MilitaryValue(*brigade) + DrawBelow(10) * 1000;
		if (value > bestValue)
		{
			bestValue = value;
			best = brigade;
		}
	}
	// No more transports are ordered once their capacity reaches the army figure kept by the
	// country AI.
	if (best == nullptr || country->GetTransportCapacity() >= country->GetCountryAI().GetHalfArmyCount())
		return;
	CProvince* port = nullptr;
	float bestScore = 0.0f;
	for (CProvince* province : OwnedProvinces(*country))
	{
		if (!IsUsable(*country, *province) || !province->IsOwnedPort() || province->GetHarborLevel() <= 0 ||
			province->IsBlockaded())
			continue;
		float score = PortScore(*country, *best, *province);
		// The home port bonus is worth 20 days and comes before the core factor: a core home port
		// at 400 scores 420 * 5 = 2100, a foreign-core one 420.
		if (IsHomePort(*province))
			score += 20.0f;
		if (province->IsCoreOf(country->GetTag()))
			score *= 5.0f;
		if (score > bestScore)
		{
			bestScore = score;
			port = province;
		}
	}
	if (port != nullptr)
		PostBuild(*country, *best, *port);
}

void CAIPlanBuildArmy::BuildWarship()
{
	CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr || !PassesShipBudget(*country))
		return;
	const float money = GetSpendable();
	const CBrigade* best = nullptr;
	int bestValue = 0;
	for (const CBrigade* brigade : OwnBrigades(*country))
	{
		if (!IsBuildable(*brigade) || brigade->GetType() != TYPE_BIG_SHIP)
			continue;
		const int value = MilitaryValue(*brigade) + DrawBelow(10) * 1000;
		if (value > bestValue && money > ToMoney(country->GetBrigadeCost(*brigade, nullptr, true)))
		{
			bestValue = value;
			best = brigade;
		}
	}
	if (best == nullptr)
		return;
	CProvince* port = nullptr;
	float bestScore = 0.0f;
	for (CProvince* province : OwnedProvinces(*country))
	{
		// Unlike for transports, a core is required here, and a blockaded port is still accepted.
		if (!IsUsable(*country, *province) || !province->IsCoreOf(country->GetTag()) || !province->IsOwnedPort() ||
			province->GetHarborLevel() <= 0)
			continue;
		float score = PortScore(*country, *best, *province);
		if (IsHomePort(*province))
			score += province->IsBlockaded() ? 50.0f : 30.0f;
		score *= 5.0f;
		// A hostile neighbour costs a port nine tenths of its score: an open home port at 400
		// falls from 430 * 5 = 2150 to 215, so it is chosen only when the others are worse still.
		if (province->HasHostileNeighbour(country->GetTag()))
			score /= 10.0f;
		if (score > bestScore)
		{
			bestScore = score;
			port = province;
		}
	}
	if (port != nullptr)
		PostBuild(*country, *best, *port);
}

CAIPlanBuildArmy::WeightArray CAIPlanBuildArmy::ComputeTypeWeights(const TypeArray& counts) const
{
	// The order of the ratios must follow the type numbers, as the index is the type. A zero ratio
	// gives a zero weight, which keeps that type from being recruited.
	const float ratios[NUM_TYPES] = {NAI::GUARD_RATIO, NAI::INFANTRY_RATIO, NAI::MILITIA_RATIO,
		NAI::LIGHT_INFANTRY_RATIO, NAI::CAVALRY_RATIO, NAI::ARTILLERY_RATIO, NAI::SERVICE_RATIO, 0.0f, 0.0f, 0.0f,
		0.0f};
	WeightArray weights{};
	for (int type = 0; type < NUM_TYPES; ++type)
	{
		const float value = ratios[type];
		// Dividing by the current count steers the mix towards types that are scarce. Counts of 0
		// and 1 keep the full ratio, which also avoids dividing by zero; four regiments leave a
		// quarter.
		weights[type] = counts[type] < 2 ? value : value / static_cast<float>(counts[type]);
	}
	return weights;
}

void CAIPlanBuildArmy::Recruit()
{
	CCountry* country = GetCountryTag().GetCountry();
	CAIKing* king = dynamic_cast<CAIKing*>(GetKing());
	if (country == nullptr || king == nullptr)
		return;
	const CCountryTag& tag = country->GetTag();
	TypeArray counts{};
	for (int type = 0; type < NUM_TYPES; ++type)
		counts[type] = country->GetUnits().CountSubUnitsOfType(type);
	int queuedGarrisons = 0;
	// Forces include units under construction, so orders already in a queue count towards the
	// wanted size.
	int forces = country->CountSubUnitsWithConstruction(queuedGarrisons);
	int wanted = country->GetCountryAI().GetWantedArmySize();
	const int ratio = GetUpkeepRatio(*country);

	// Money: blocked while the upkeep eats the income, unless the country is losing land or has no army at all.
	const int owned = country->GetNumOwnedProvinces();
	const bool blocked =
		BlocksRecruiting(forces, owned, GetOccupiedProvinceCount(), ratio, GetSpendable(), Upkeep(*country));
	// A ratio from 751 to 900 may stop recruiting without calling for disbanding. The assignment
	// also clears the flag when recruiting is open.
	m_OverBudget = blocked && ratio > 900;
	if (blocked)
		return;

	// Supply: the armies must not need far more than the land produces.
	std::int64_t need = 0;
	for (const CUnit* unit : country->GetUnits())
		need += unit->GetSupplyUse();
	std::int64_t production = 0;
	const std::vector<CProvince*> provinces = OwnedProvinces(*country);
	for (const CProvince* province : provinces)
		production += province->GetSupplyProduction().GetRaw() / 1000;
	// A deficit of up to 3000 is tolerated: with a production of 9500, a need of 12500 still
	// passes and 12600 stops recruiting.
	if (need - production - 3000 > 0)
		return;

	// Without men of its own, a country at war asks its strongest vassal for help.
	if (!m_OverBudget && (country->IsAtWar() || king->HasWarTargets()) && m_SpareManpower < 1)
	{
		const bool allArmies = IsCapitalPlanShort();
		const CCountryTag* best = nullptr;
		int bestScore = 0;
		for (const CCountryTag& vassalTag : country->GetVassals())
		{
			const CCountry* vassal = vassalTag.GetCountry();
			if (vassal == nullptr || vassal->GetUnits().CountFieldArmies(!allArmies) < 1)
				continue;
			const int regiments = vassal->GetUnits().GetNumRegiments(vassalTag);
			const int men = vassal->GetManpower().GetRaw() / 1000;
			if (regiments < 4 || 100 * regiments >= men)
				continue;
			const int score = men + 100 * regiments;
			if (best == nullptr || score > bestScore)
			{
				best = &vassalTag;
				bestScore = score;
			}
		}
		if (best != nullptr)
			king->SetCountryTag(*best);
		return;
	}

	const CGameState* state = CGameState::GetInstance();
	// Threatened by an enemy of the King's lists, or else by any country at war with it or that it means to fight.
	bool threatened = std::any_of(king->GetEnemies().begin(), king->GetEnemies().end(),
		[&tag](const CCountryTag& enemy) { return enemy.GetIndex() != tag.GetIndex(); });
	for (const CCountry* other : state->GetCountries())
	{
		if (threatened)
			break;
		if (other == nullptr || other->GetTag().GetIndex() <= 0 || other->GetTag().GetIndex() == tag.GetIndex())
			continue;
		threatened = other->IsAtWarWith(tag) || king->IsWarTarget(other->GetTag().GetIndex());
	}
	// Under threat the target is at least half as large again as the present forces: 40 becomes
	// 60.
	if (threatened)
		wanted = std::max(wanted, forces + forces / 2);

	std::vector<CProvince*> candidates;
	for (CProvince* province : provinces)
	{
		if (IsUsable(*country, *province) && province->GetConstructions().size() < MAX_QUEUE)
			candidates.push_back(province);
	}
	// Limits the passes of one think by the size of the country: 23 provinces give 5.
	int tries = owned / 5 + 1;
	int garrisons = 0;
	const int capitalRegiments = GetCapitalPlanRegiments();
	// Aims for a quarter of the forces plus five as garrison troops, less those present or queued.
	// With 40 forces, 6 at the capital and 2 queued, 10 - 8 + 5 = 7 are still due.
	if (IsCapitalPlanShort())
		garrisons = forces / 4 - (capitalRegiments + queuedGarrisons) + 5;
	// When garrisons make up more than half of the forces, no more are ordered. If the wanted size
	// was already exceeded, it is raised to twice the garrisons so that field troops can catch up.
	if (forces < 2 * (capitalRegiments + queuedGarrisons))
	{
		garrisons = 0;
		if (wanted < forces)
			wanted = 2 * (capitalRegiments + queuedGarrisons);
	}
	const bool atPeace = !country->IsAtWar();
	while (forces < wanted)
	{
		if (tries < 1 || m_SpareManpower < 1 || candidates.empty())
			break;
		--tries;
		auto chosen = candidates.end();
		float bestScore = 0.0f;
		for (auto it = candidates.begin(); it != candidates.end(); ++it)
		{
			const CProvince& province = **it;
			float base = static_cast<float>(province.GetBaseTax().GetRaw()) / 1000.0f;
			const CArea* area = province.GetArea();
			if (area != nullptr && area->HasHostileNeighbour(false))
				base *= 2.0f;
			const bool active = HasActiveConstruction(province);
			// Idle provinces are strongly preferred in peace, and queues divide the base by 5n +
			// 2. A base tax of 3 becomes 30 when idle, but 3 / 7, about 0.43, with one item
			// queued.
			if (atPeace && !active)
				base *= 10.0f;
			if (active)
				base /= 5.0f * static_cast<float>(province.GetConstructions().size()) + 2.0f;
			const float areaSize = area != nullptr ? static_cast<float>(area->GetProvinceCount()) : 1.0f;
			const float local = static_cast<float>(province.GetModifier().GetValue(MODIFIER_LOCAL_REGIMENT_COST).GetRaw()) / 1000.0f;
			const float score = (base + local) * areaSize;
			if (score > bestScore)
			{
				bestScore = score;
				chosen = it;
			}
		}
		if (chosen == candidates.end())
			break;
		// The pointer is taken before the erase, which invalidates the iterator. Removing the
		// province spreads the orders, at most one per province in a think.
		CProvince* province = *chosen;
		candidates.erase(chosen);
		// Recomputed on each pass, because every regiment ordered lowers the weight of its type
		// for the next.
		const WeightArray weights = ComputeTypeWeights(counts);
		const CBrigade* best = nullptr;
		float bestValue = 0.0f;
		const float money = GetSpendable();
		for (const CBrigade* brigade : OwnBrigades(*country))
		{
			if (!IsBuildable(*brigade) || brigade->IsNaval())
				continue;
			// While garrisons are due only slow brigades qualify; afterwards only those at or
			// above the garrison speed do.
			if ((brigade->GetDefinition().GetSpeed() < NAI::GARRISON_SPEED) != (garrisons > 0))
				continue;
			// The cost must stay below the spare manpower, so an order leaves at least one point
			// over.
			if (country->GetBrigadeManpowerCost(*brigade).GetRaw() / 1000 >= m_SpareManpower)
				continue;
			if (ToMoney(country->GetBrigadeCost(*brigade, province, true)) > money)
				continue;
			const int type = brigade->GetType();
			const float weight = type >= 0 && type < NUM_TYPES ? weights[type] : 0.0f;
			const float value =
				(static_cast<float>(MilitaryValue(*brigade) / 1000) + static_cast<float>(DrawBelow(10))) * weight;
			if (value > bestValue)
			{
				bestValue = value;
				best = brigade;
			}
		}
		// The garrison count and the forces advance even when no brigade qualified, so a pass
		// without an order still uses up its share of the target.
		--garrisons;
		if (best != nullptr)
		{
			const int type = best->GetType();
			if (type >= 0 && type < NUM_TYPES)
				++counts[type];
			m_SpareManpower -= country->GetBrigadeManpowerCost(*best).GetRaw() / 1000;
			PostBuild(*country, *best, *province);
		}
		++forces;
	}
}

void CAIPlanBuildArmy::CheckUpkeep()
{
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return;
	const float income = country->GetEstimatedMonthlyIncome().ToFloat();
	// Without income no share can be computed, so the country counts as over budget.
	if (income == 0.0f)
	{
		m_OverBudget = true;
		return;
	}
	const float interest = country->GetLedger().GetThisYearExpense()[EXPENSE_INTEREST].ToFloat();
	const float share =
		(country->GetLandMaintenance().ToFloat() + country->GetNavalMaintenance().ToFloat() + interest) / income;
	// More than one loan tightens the limit: costs of 88 against an income of 100 pass with one
	// loan but not with two. This method only raises the flag and leaves clearing it to others.
	const float limit = country->GetLoans().size() > 1 ? 0.855f : 0.9f;
	if (share > limit)
		m_OverBudget = true;
}

void CAIPlanBuildArmy::DisbandWeakest()
{
	const CCountry* country = GetCountryTag().GetCountry();
	if (country == nullptr)
		return;
	const CSubUnit* weakest = nullptr;
	// The starting value is a ceiling: a regiment at or above it is not picked, and if none lies
	// below, nothing is disbanded and the flag stays set.
	CFixedPoint lowest(2);
	for (const CUnit* unit : country->GetUnits())
	{
		// Units in combat or in a siege are passed over, so a fight in progress loses no regiment
		// to the budget.
		if (unit->IsInCombat() || unit->IsInSiege())
			continue;
		for (const CSubUnit* subUnit : unit->GetSubUnits())
		{
			if (subUnit->GetStrength() < lowest)
			{
				lowest = subUnit->GetStrength();
				weakest = subUnit;
			}
		}
	}
	if (weakest == nullptr)
		return;
	PostCommand(new CDisbandRegimentCommand(*weakest));
	// One regiment goes per think. Clearing the flag means the budget must be judged too high
	// again before another follows.
	m_OverBudget = false;
}
