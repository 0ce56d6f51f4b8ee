/*
 * Moves a country's money, manpower, prestige and envoys, and works out its income, tax and
 * upkeep. Income, expenses and manpower changes are booked in the ledger together with the change
 * itself; SetTreasury and the prestige methods book nothing. Most figures are computed afresh from
 * provinces, units and modifiers when asked for. The manpower maximum is stored instead, so
 * UpdateMaxManpower has to run before GainMonthlyManpower if land or modifiers have changed.
 */
#include "country/Country.h"

#include "country/CountryDatabase.h"
#include "country/CountryParts.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/SubsidiesAgreement.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Defines.h"

#include <algorithm>
#include <cstdint>

namespace
{
// A point of "global_manpower" is worth this many men a year.
constexpr CFixedPoint GLOBAL_MANPOWER_FACTOR = CFixedPoint(1000);

constexpr CFixedPoint MONTHS_PER_YEAR = CFixedPoint(12);
}

// Books this country's side of its agreements: the first party pays and the other receives. The
// partner's side is booked when the partner runs the same method.
void CCountry::BookSubsidies()
{
	for (CRelation& relation : m_Relations)
	{
		const auto* subsidies = dynamic_cast<const CSubsidiesAgreement*>(relation.GetSubsidiesAgreement());
		if (subsidies == nullptr)
			continue;
		if (subsidies->GetFirst().GetIndex() == m_Tag.GetIndex())
			AddExpense(EXPENSE_WAR_SUBSIDIES, subsidies->GetAmount());
		else
			AddIncome(INCOME_SUBSIDIES, subsidies->GetAmount());
	}
	CCoalition::BookSubsidies(*this);
}

void CCountry::AddIncome(int category, CFixedPoint amount)
{
	// A zero amount leaves no entry in the ledger.
	if (amount == CFixedPoint())
		return;
	m_Treasury += amount;
	m_Ledger.AddIncome(category, amount);
}

void CCountry::AddExpense(int category, CFixedPoint amount)
{
	if (amount == CFixedPoint())
		return;
	m_Ledger.AddExpense(category, amount);
	m_Treasury -= amount;
}

void CCountry::SetManpower(CFixedPoint manpower)
{
	// The floor is applied before the difference is taken, so the ledger gets the real change:
	// setting a pool of 5 to -3 books -5.
	manpower = std::max(manpower, CFixedPoint());
	m_Ledger.BookManpowerChange(manpower - m_Manpower);
	m_Manpower = manpower;
}

bool CCountry::IsBankrupt() const
{
	// In 64 bits: a define of many years must not wrap the date round.
	const std::int64_t years = NBase::BANKRUPCY_YEARS;
	const std::int64_t end = std::int64_t{m_LastBankrupt.GetHours()} + years * CDate::HOURS_PER_YEAR;
	// The end is inclusive: the country still counts as bankrupt in the very hour the period runs
	// out.
	return end >= CGameState::GetInstance()->GetDate().GetHours();
}

// Returns new minus old, so going from 100 to 70 gives -30. No ledger entry is made here.
CFixedPoint CCountry::SetTreasury(CFixedPoint treasury)
{
	const CFixedPoint change = treasury - m_Treasury;
	m_Treasury = treasury;
	return change;
}

// Uses last month's booked figures, not a forecast, and only the categories named here; income or
// expenses booked under others do not show in the balance.
CFixedPoint CCountry::GetMonthlyBalance() const
{
	const CLedger::IncomeTable& income = m_Ledger.GetLastMonthIncome();
	const CLedger::ExpenseTable& expense = m_Ledger.GetLastMonthExpense();
	return income[INCOME_PROVINCE_TAX] + income[INCOME_VASSALS] + income[INCOME_SUBSIDIES] + income[INCOME_HARBOUR_FEES] -
		   expense[EXPENSE_LAND_MAINTENANCE] - expense[EXPENSE_NAVAL_MAINTENANCE] - expense[EXPENSE_INTEREST] -
		   expense[EXPENSE_WAR_SUBSIDIES];
}

// Goes through SetPrecisePrestige so that the scaled figure and the plain one stay in step;
// writing either field alone would part them.
void CCountry::AddPrestige(CFixedPoint value)
{
	SetPrecisePrestige(m_PrecisePrestige + value * NCountryParts::PRESTIGE_PRECISION);
}

void CCountry::SetPrecisePrestige(CFixedPoint value)
{
	m_PrecisePrestige = value;
	m_Prestige = value / NCountryParts::PRESTIGE_PRECISION;
}

// Applies the change as given, with neither a floor nor the maximum; SetManpower and
// GainMonthlyManpower are the ones that set limits.
void CCountry::AddManpower(CFixedPoint delta)
{
	m_Ledger.BookManpowerChange(delta);
	m_Manpower += delta;
}

void CCountry::SpendManpower(CFixedPoint amount)
{
	m_ManpowerSpent += amount;
	m_Ledger.BookManpowerChange(-amount);
	m_Manpower -= amount;
}

// The month's recruits fill the pool up to its maximum; men beyond a maximum that shrank (land lost, or the fallen who
// came back) leave it then.
void CCountry::GainMonthlyManpower()
{
	// With a maximum of 100, a pool of 90 and a gain of 20 add 10, while a pool of 120 gets a
	// change of -20. Passing the difference to AddManpower keeps the ledger in line with the pool.
	AddManpower(std::min(m_Manpower + GetMonthlyManpowerGain(), m_MaxManpower) - m_Manpower);
}

void CCountry::AddTricklebackManpower(int casualties)
{
	// A modifier of 0.2 returns 100 men for 500 casualties. The maximum is not applied here, so
	// the pool may stand above it until the next monthly gain, and all 500 still join the
	// accumulated casualties.
	const CFixedPoint returning = CFixedPoint(casualties) * m_Modifier.GetValue(MODIFIER_CASUALTY_TRICKLEBACK);
	m_Ledger.BookManpowerChange(returning);
	m_Manpower += returning;
	m_AccumulatedCasualties += casualties;
}

// Provinces occupied by someone else are left out, which is how an occupation cuts manpower, tax
// base and province tax income in the methods built on this one.
std::vector<const CProvince*> CCountry::GetOwnedControlledProvinces() const
{
	const CGameState* state = CGameState::GetInstance();
	std::vector<const CProvince*> provinces;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = state->FindProvince(id);
		if (province != nullptr && province->GetController() == m_Tag)
			provinces.push_back(province);
	}
	return provinces;
}

CFixedPoint CCountry::GetYearlyManpower() const
{
	CFixedPoint manpower = m_Modifier.GetValue(MODIFIER_GLOBAL_MANPOWER) * GLOBAL_MANPOWER_FACTOR;
	for (const CProvince* province : GetOwnedControlledProvinces())
		manpower += province->GetTotalManpower();
	return manpower;
}

void CCountry::UpdateMaxManpower()
{
	// The floor of one keeps the maximum above zero for a country that holds no land.
	m_MaxManpower = std::max(GetYearlyManpower(), CFixedPoint(1));
}

CFixedPoint CCountry::GetMonthlyManpowerGain() const
{
	return GetYearlyManpower() / MONTHS_PER_YEAR;
}

int CCountry::GetOwnedControlledManpower() const
{
	// Raw thousandths are summed first and cut to whole numbers once, so fractions add up: two
	// provinces of 0.6 give 1200 / 1000 = 1, where cutting each would give 0.
	std::int64_t raw = 0;
	for (const CProvince* province : GetOwnedControlledProvinces())
		raw += province->GetManpower().GetRaw();
	return static_cast<int>(raw / 1000);
}

CFixedPoint CCountry::GetTaxIncome() const
{
	const CGameState* state = CGameState::GetInstance();
	// Global and local modifiers are added before multiplying: a base of 4 with 0.1 and 0.2 yields
	// 4 * 1.3 = 5.2. Occupied provinces count here too, since the loop runs over all owned ones.
	const CFixedPoint global = CFixedPoint(1) + m_Modifier.GetValue(MODIFIER_GLOBAL_TAX_MODIFIER);
	CFixedPoint income;
	for (int id : m_OwnedProvinces)
	{
		if (const CProvince* province = state->FindProvince(id))
			income += province->GetBaseTax() * (global + province->GetModifier().GetValue(MODIFIER_LOCAL_TAX_MODIFIER));
	}
	return income;
}

CFixedPoint CCountry::GetTaxBase() const
{
	std::vector<int> counted;
	return GetTaxBase(counted);
}

// Adds half of each vassal's base to the country's own, level by level: with 10 of its own, a
// vassal at 6 and that vassal's vassal at 4, the result is 10 + (6 + 4 / 2) / 2 = 14.
CFixedPoint CCountry::GetTaxBase(std::vector<int>& counted) const
{
	// Marked before the vassals are visited, so a ring of overlords ends instead of recursing for
	// ever.
	counted.push_back(m_Tag.GetIndex());
	CFixedPoint base;
	for (const CProvince* province : GetOwnedControlledProvinces())
		base += province->GetBaseTax() + province->GetModifier().GetValue(MODIFIER_TAX_INCOME);
	// An invalid tag would match the unset overlord of free countries and take them all for
	// vassals.
	if (!m_Tag.IsValid())
		return base;
	for (const CCountry* vassal : CountryDatabase::GetInstance()->GetCountries())
	{
		if (vassal == nullptr || !(vassal->GetOverlordTag() == m_Tag))
			continue;
		if (std::find(counted.begin(), counted.end(), vassal->GetTag().GetIndex()) == counted.end())
			base += vassal->GetTaxBase(counted) / CFixedPoint(2);
	}
	return base;
}

CFixedPoint CCountry::GetProvinceTaxIncome() const
{
	CFixedPoint income;
	for (const CProvince* province : GetOwnedControlledProvinces())
		income += province->GetTaxIncome();
	return income;
}

CFixedPoint CCountry::GetUpkeep(bool land) const
{
	CFixedPoint upkeep;
	for (const CUnit* unit : m_Units)
	{
		if (unit->IsArmy() != land)
			continue;
		for (const CSubUnit* subUnit : unit->GetSubUnits())
		{
			const int whole = subUnit->GetStrengthInt();
			// The whole strength is the divisor below, so a subunit without any is skipped.
			if (whole <= 0)
				continue;
			const CFixedPoint share = subUnit->GetStrength() / CFixedPoint(whole);
			upkeep += share * GetBrigadeUpkeep(*subUnit->GetTemplate(), true);
		}
	}
	return upkeep;
}

CFixedPoint CCountry::GetLandUpkeep() const
{
	return GetUpkeep(true);
}

CFixedPoint CCountry::GetNavalUpkeep() const
{
	return GetUpkeep(false);
}

CFixedPoint CCountry::GetLandMaintenance() const
{
	// The modifier is relative to one: -0.25 turns an upkeep of 40 into 30.
	return GetLandUpkeep() * (CFixedPoint(1) + m_Modifier.GetValue(MODIFIER_LAND_MAINTENANCE_MODIFIER));
}

CFixedPoint CCountry::GetNavalMaintenance() const
{
	return GetNavalUpkeep() * (CFixedPoint(1) + m_Modifier.GetValue(MODIFIER_NAVAL_MAINTENANCE_MODIFIER));
}

CFixedPoint CCountry::GetEnvoys(int pool) const
{
	if (pool < 0 || pool >= static_cast<int>(m_EnvoyPools.size()))
		return CFixedPoint();
	return m_EnvoyPools[static_cast<std::size_t>(pool)].GetValue();
}

// Takes one whole point without asking what the pool holds; a caller that cares has to check
// GetEnvoys first.
void CCountry::UseEnvoy(int pool)
{
	AddEnvoys(pool, CFixedPoint(-1));
}

void CCountry::AddEnvoys(int pool, CFixedPoint value)
{
	// An index outside the pools is ignored, matching GetEnvoys, which answers zero for it.
	if (pool >= 0 && pool < static_cast<int>(m_EnvoyPools.size()))
		m_EnvoyPools[static_cast<std::size_t>(pool)].AddValue(value);
}
