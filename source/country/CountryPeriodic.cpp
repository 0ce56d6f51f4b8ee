/*
 * Runs the country's recurring work: a daily pass over losses, units and events, steps for a
 * parallel day pass, and a monthly pass that refreshes figures and books the month in the ledger.
 * The parallel steps report through a result object what has to be done afterwards. Cached figures
 * are rebuilt when marked dirty, and finishing that update also checks for the end of the game.
 * Draws from the synchronised random stream must happen in the same number and order on every
 * machine, so the conditions before them are part of the rules.
 */
#include "country/Country.h"

#include "core/SynchedRandom.h"
#include "country/CountryDatabase.h"
#include "country/CountryParts.h"
#include "country/RebelManager.h"
#include "diplomacy/Coalition.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Defines.h"
#include "rules/OnActionDatabase.h"

#include <algorithm>

namespace
{
// Men lost that the country bears before they weigh on its war exhaustion.
constexpr int WAR_EXHAUSTION_LOSSES = 1000;

// The places in the code that draw from the synchronised stream, as the random log names them.
constexpr int RANDOM_SITE_BI_YEARLY_PULSE = 53;
constexpr int RANDOM_SITE_MONTHLY_SCOPES = 69;

// Whole years of peace after which distrust fades, each second January.
constexpr int PEACE_YEARS_FOR_TRUST = 30;

// A neighbour's trust grows each second January up to this.
constexpr int NEIGHBOUR_TRUST_LIMIT = 5;
}

void CCountry::DailyUpdate()
{
	CGameState* state = CGameState::GetInstance();
	const CDate now = state->GetDate();
	CheckCapital();
	ChargeWarExhaustionForLosses();
	for (const CCountryTag& enemy : m_Enemies)
	{
		// Stamped anew on each day of war, so the years of peace that UpdateTrust counts start
		// from the last day of fighting.
		if (CRelation* relation = GetRelation(enemy.GetIndex()))
			relation->SetLastWar(now);
	}
	HandleDueLoans();
	TakeDatedRulers();
	HoldElection();
	DropStaleDiplomaticActions();
	ExpireFogRemovals();
	CFixedPoint casualties;
	// Walks a copy of the list, so a change to m_Units during a unit's update does not upset the
	// loop.
	for (CUnit* unit : CUnitList(m_Units))
	{
		unit->DailyUpdate();
		casualties += unit->DailyAttritionAndReinforcement(unit->IsReinforcementAllowed());
	}
	// The raw value holds thousandths, so the division leaves whole men: 2.750 has raw value 2750
	// and passes on 2.
	AddTricklebackManpower(casualties.GetRaw() / 1000);
	CRebelManager::GetInstance()->MonthlyCheck(*this);
	// A country without land has nowhere to keep an army, and no pulse.
	if (!m_OwnedProvinces.empty())
		FireBiYearlyPulse();
	else if (!m_Tag.IsRebel())
	{
		// The units are only queued for deletion here, which leaves the list intact while it is
		// walked.
		for (CUnit* unit : m_Units)
			state->QueueUnitDeletion(*unit);
	}
	ResupplyUnits();
	for (CRallyPoint& point : m_RallyPoints)
		point.DailyUpdate(m_Tag);
	// Both qualities go back to -1, so that yesterday's figures are not carried into the next day.
	m_LandQuality = CFixedPoint::FromRaw(-1000);
	m_NavalQuality = CFixedPoint::FromRaw(-1000);
	m_AI.UpdateConsolidate();
}

void CCountry::ChargeWarExhaustionForLosses()
{
	if (m_AccumulatedCasualties <= WAR_EXHAUSTION_LOSSES)
		return;
	// Once past the threshold all the losses are charged, not just the excess. 1000 men still
	// wait, while 2500 cost 2.5 times the defined amount and the count starts again at 0.
	AddWarExhaustion(CFixedPoint(m_AccumulatedCasualties) * NMilitary::WAR_EXHAUSTION_THOUSANDLOSS / CFixedPoint(1000));
	m_AccumulatedCasualties = 0;
}

// Fires every second year on a day that depends on year and tag, which spreads the countries over
// the calendar. With 365 days a year, tag index 12 in 1500 gives 1512 % 365, so day 52.
void CCountry::FireBiYearlyPulse()
{
	const CDate& now = CGameState::GetInstance()->GetDate();
	const int year = now.GetYear();
	if (year % 2 != 0 || now.GetDayOfYear() % CDate::DAYS_PER_YEAR != (year + m_Tag.GetIndex()) % CDate::DAYS_PER_YEAR)
		return;
	// Drawn only when the pulse is really due; a draw on other days would shift the stream for all
	// that follows.
	CScriptScope scope(GetSynchedRandomLogged(RANDOM_SITE_BI_YEARLY_PULSE, 0));
	scope.SetCountry(m_Tag);
	COnActionDatabase::GetInstance()->Fire("on_bi_yearly_pulse", scope);
}

// Empty armies of computer countries are only noted in the result, so m_Units does not change
// during the recovery pass.
void CCountry::ParallelUnitRecovery(SParallelDayResult& result)
{
	const bool computerRun = CGameState::GetInstance()->IsAIControlled(m_Tag.GetIndex());
	for (CUnit* unit : m_Units)
	{
		unit->DailyRecovery();
		if (unit->IsArmy() && unit->GetNumSubUnits() == 0 && computerRun)
			result.unitsToRemove.push_back(unit);
	}
}

void CCountry::ParallelRefreshFigures(SParallelDayResult& result)
{
	result.cachedDataUpdated = RefreshStaleFigures(result.provinceSnapshot);
}

bool CCountry::IsComputerMemoryDue() const
{
	return !m_OwnedProvinces.empty() && !m_AI.IsInitialized() && !m_AI.IsStatic() &&
		!CGameState::GetInstance()->IsTutorial();
}

void CCountry::ParallelSetUpComputerMemory(SParallelDayResult&)
{
	if (IsComputerMemoryDue())
		m_AI.Initialize();
}

// Returns true only after a full rebuild. The cached data comes first, then the modifiers, and the
// rule set is cleared last. If only the rebel threat is stale, it is updated alone and the answer
// stays false.
bool CCountry::RefreshStaleFigures(bool fromSnapshot)
{
	if (m_CachedDataDirty)
	{
		RebuildCachedData(fromSnapshot);
		UpdateModifiers(fromSnapshot);
		m_RuleSet.Clear();
		return true;
	}
	if (m_RebelThreatDirty)
		UpdateThreatenedProvinces();
	return false;
}

void CCountry::UpdateCachedData()
{
	RebuildCachedData();
	FinishCachedDataUpdate();
}

void CCountry::FinishCachedDataUpdate()
{
	RefreshStaleAIMemory();
	CheckVictory();
}

void CCountry::RefreshStaleAIMemory()
{
	static constexpr int MEMORY_YEARS = 20;
	const CGameState* state = CGameState::GetInstance();
	const CDate& stamp = m_AI.GetLastEvaluation();
	// A memory never evaluated in this run (a loaded one carries no stamp) waits for its monthly evaluation.
	if (!state->IsGameRunning() || stamp == CDate::InitNull())
		return;
	// Each date is cut to whole years before the two are compared, so a stamp late in 1500 counts
	// as 20 years old early in 1520.
	const auto years = [](const CDate& date) { return (date.GetHours() - CDate::YEAR_ZERO) / CDate::HOURS_PER_YEAR; };
	if (years(state->GetDate()) - years(stamp) >= MEMORY_YEARS)
		m_AI.Initialize();
}

// An outcome is decided once, and countries without land take no part. Dominance is tested before
// prestige, so a country that meets both conditions wins by dominance.
void CCountry::CheckVictory()
{
	if (m_OwnedProvinces.empty() || m_Outcome != OUTCOME_NONE)
		return;
	const CGameState* state = CGameState::GetInstance();
	if (state->GetLandDominantTag() == m_Tag && state->GetNavalDominantTag() == m_Tag && ControlsEveryCore())
	{
		DecideGame(OUTCOME_DOMINANCE_VICTORY, OUTCOME_DOMINANCE_ALLY, OUTCOME_DOMINANCE_DEFEAT);
		return;
	}
	if (state->GetDate() >= NBase::END_DATE && GetPrestigeRank() == 1)
		DecideGame(OUTCOME_PRESTIGE_VICTORY, OUTCOME_PRESTIGE_ALLY, OUTCOME_PRESTIGE_DEFEAT);
}

// A country without cores passes, since an empty list has nothing to contradict it. A core whose
// province cannot be found fails the test.
bool CCountry::ControlsEveryCore() const
{
	return std::all_of(m_CoreProvinces.begin(), m_CoreProvinces.end(), [this](int id) {
		const CProvince* province = CGameState::GetInstance()->FindProvince(id);
		return province != nullptr && province->GetController() == m_Tag;
	});
}

// Gives every other country with land its outcome too, which also stops their own victory checks.
// Coalition partners and direct vassals of the victor share in the result, and the rest are
// defeated.
void CCountry::DecideGame(int victory, int ally, int defeat)
{
	m_Outcome = victory;
	for (CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		if (other == nullptr || other == this || other->m_OwnedProvinces.empty())
			continue;
		const bool partner = m_Coalition != nullptr && m_Coalition->IsMember(other->m_Tag);
		other->m_Outcome = partner || other->m_Overlord == m_Tag ? ally : defeat;
	}
}

int CCountry::GetPrestigeRank() const
{
	// Vassals and countries without land dominance objectives are not ranked and get a number far
	// down the list, 205 with 100 countries.
	if (m_Overlord.IsValid() || m_LandDominanceObjectives.empty())
		return 2 * CGameState::GetInstance()->GetNumCountries() + 5;
	int rank = 1;
	for (const CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		// Only a strictly higher prestige pushes the rank down, so prestige values of 50, 40 and
		// 40 give ranks 1, 2 and 2.
		if (other != nullptr && !other->m_OwnedProvinces.empty() && !other->m_Overlord.IsValid() &&
			!other->m_LandDominanceObjectives.empty() && other->m_Prestige > m_Prestige)
			++rank;
	}
	return rank;
}

void CCountry::MonthlyUpdate(bool monthPassed)
{
	if (UpdateMonthFigures(monthPassed))
		m_AI.Initialize();
}

// Without a passed month only the rating, modifiers and maximum manpower are refreshed, and
// nothing is booked. Returns true when the computer player's memory is due for its monthly
// evaluation, which excludes rebels and countries without land.
bool CCountry::UpdateMonthFigures(bool monthPassed)
{
	UpdateMilitaryRating();
	if (monthPassed)
	{
		UpdateTrust();
		UpdateDominance();
		RecordDominance();
	}
	// Must come before UpdateModifiers, which sums the list this brings up to date.
	UpdateTriggeredModifiers();
	UpdateModifiers();
	m_RuleSet.Clear();
	UpdateMaxManpower();
	if (!monthPassed)
		return false;
	BookTaxAndTribute();
	BookSubsidies();
	GainMonthlyManpower();
	// The modifier is in shown prestige, so 0.05 a month adds 5 to the precise value.
	SetPrecisePrestige(m_PrecisePrestige + NCountryParts::PRESTIGE_PRECISION * m_Modifier.GetValue(MODIFIER_PRESTIGE));
	UpdateMonthlyWarExhaustion();
	ChargeLoanInterest();
	AddExpense(EXPENSE_LAND_MAINTENANCE, GetLandMaintenance());
	AddExpense(EXPENSE_NAVAL_MAINTENANCE, GetNavalMaintenance());
	// Closes the ledger's month, so the income and expenses above have to be booked before it.
	CloseMonth();
	PostDebtCommand();
	m_EnvoyPools.front().AddValue(m_Modifier.GetValue(MODIFIER_DIPLOMATS));
	if (m_Tag.IsRebel() || m_OwnedProvinces.empty())
		return false;
	// Each seeds a scope of the country that the drift of relations does not read; both are drawn all the same,
	// so that the stream stays where every machine expects it.
	GetSynchedRandomLogged(RANDOM_SITE_MONTHLY_SCOPES, 0);
	GetSynchedRandomLogged(RANDOM_SITE_MONTHLY_SCOPES, 0);
	DriftRelations();
	// The monthly gain is turned into a whole number first, and a negative gain cannot take the
	// total below 0.
	m_IdeaPoints = std::max(m_IdeaPoints + CFixedPoint(m_Modifier.GetValue(MODIFIER_IDEA_POINTS).ToInt()), CFixedPoint());
	EndExpiredAgreements();
	return true;
}

void CCountry::ExpireFogRemovals()
{
	const CDate& now = CGameState::GetInstance()->GetDate();
	// A removal dated today already goes.
	std::erase_if(m_FogRemovals, [&now](const CTagDate& removal) { return removal.m_Date <= now; });
}

void CCountry::UpdateTrust()
{
	const CDate& now = CGameState::GetInstance()->GetDate();
	// Months count from 0, so the monthly call does its work only in January.
	if (now.GetMonth() != 0)
		return;
	const bool evenYear = now.GetYear() % 2 == 0;
	for (const CCountry* other : CountryDatabase::GetInstance()->GetCountries())
	{
		const CCountryTag tag = other != nullptr ? other->GetTag() : CCountryTag();
		CRelation* relation = GetRelation(tag.GetIndex());
		if (relation == nullptr || !tag.IsValid() || tag.IsRebel())
			continue;
		// War costs one trust a year and skips the gains below. For rebels the same holds towards
		// every country, at war or not.
		const bool enemy = tag.GetIndex() != m_Tag.GetIndex() && relation->GetWar() != nullptr;
		if (enemy || m_Tag.IsRebel())
		{
			relation->AddTrust(-1);
			continue;
		}
		if (!evenYear)
			continue;
		// Calendar years are compared: a war last fought in December 1470 counts as 30 years past
		// in January 1500.
		if (now.GetYear() - relation->GetLastWar().GetYear() >= PEACE_YEARS_FOR_TRUST)
			relation->AddDistrust(-1);
		const bool neighbour = std::find(m_Neighbours.begin(), m_Neighbours.end(), tag) != m_Neighbours.end();
		if (neighbour && relation->GetTrust() < NEIGHBOUR_TRUST_LIMIT)
			relation->AddTrust(1);
	}
}

void CCountry::BookTaxAndTribute()
{
	const CFixedPoint income = GetProvinceTaxIncome();
	// A vassal books its full tax as income and the overlord's part as an expense. The overlord
	// works out its own side in GetVassalTribute with the same rate.
	if (m_Overlord.IsValid())
		AddExpense(EXPENSE_VASSALS, income * NDiplomacy::VASSAL_TAX_PENALTY);
	AddIncome(INCOME_PROVINCE_TAX, income);
	AddIncome(INCOME_VASSALS, GetVassalTribute());
}

CFixedPoint CCountry::GetVassalTribute() const
{
	CFixedPoint tribute;
	for (const CCountry* vassal : CountryDatabase::GetInstance()->GetCountries())
	{
		// The check of m_Tag keeps a country with an invalid tag from matching countries that have
		// no overlord.
		if (vassal != nullptr && vassal != this && vassal->m_Overlord == m_Tag && m_Tag.IsValid())
			tribute += vassal->GetProvinceTaxIncome() * NDiplomacy::VASSAL_TAX_PENALTY;
	}
	return tribute;
}

void CCountry::UpdateMonthlyWarExhaustion()
{
	const CFixedPoint maximum = m_Modifier.GetValue(MODIFIER_MAX_WAR_EXHAUSTION);
	if (!m_Tag.IsRebel())
	{
		AddWarExhaustion(m_Modifier.GetValue(MODIFIER_WAR_EXHAUSTION));
		return;
	}
	SetPrecisePrestige(CFixedPoint());
	// Rebels carry no war exhaustion, or the maximum itself should that be negative.
	m_WarExhaustion = std::min(CFixedPoint(), maximum);
}

void CCountry::CloseMonth()
{
	m_Ledger.MonthlyUpdate();
	const CLedger::IncomeTable& income = m_Ledger.GetLastMonthIncome();
	// Agreements and events are left out as they say little about the next month: a total of 12
	// with 3 and 4 from these gives 5. The lower bound of 0.001 keeps the estimate positive.
	const CFixedPoint estimated = income[INCOME_TOTAL] - income[INCOME_AGREEMENTS] - income[INCOME_EVENTS];
	m_EstimatedMonthlyIncome = std::max(estimated, CFixedPoint::FromRaw(1));
	EstimateMonthlyExpenses();
}
