// The unit's supply and attrition: the supply weight on its province, the day's losses and where they count.
#include "military/Unit.h"

#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "script/ValueText.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The draw the attrition of a day begins with, as the random log names it.
constexpr int ATTRITION_DRAW_SITE = 38;
// This serves twice: as the least an attrition day takes from a regiment, and as the strength
// below which a ship counts as lost.
constexpr CFixedPoint MIN_DAILY_LOSS = FIXED_0_01;

// A navy has no CArmy behind it and so counts as not hidden.
bool IsArmyHidden(const CUnit& unit)
{
	const CArmy* army = unit.AsArmy();
	return army != nullptr && army->IsHidden();
}
}

// Adds up the weight of the armies in the province, this one included when it is listed there. An
// army of 10000 men with a factor of 1.500 weighs 15.
CFixedPoint CUnit::GetSupplyPressure() const
{
	if (m_Location == nullptr)
		return CFixedPoint();
	const bool hidden = IsArmyHidden(*this);
	CFixedPoint weight;
	for (const CUnit* unit : m_Location->GetUnits())
	{
		// Hidden and visible armies are weighed apart, so neither adds to the other's attrition.
		if (unit->IsArmy() && IsArmyHidden(*unit) == hidden)
			weight += unit->GetAttritionFactor(nullptr) * unit->GetTotalStrength() / CFixedPoint(1000);
	}
	return weight;
}

CFixedPoint CUnit::GetAttritionRate() const
{
	if (m_Location == nullptr)
		return CFixedPoint();
	const CFixedPoint weight = GetSupplyPressure();
	// The fraction of the limit is dropped before the comparison: 7.900 counts as 7.
	const CFixedPoint limit = CFixedPoint(m_Location->GetSupplyLimit(m_Country, false).GetRaw() / 1000);
	if (weight <= limit)
		return CFixedPoint();
	// The excess is taken as a share of the limit, and its tenfold is the percentage. Weight 15 on
	// limit 10 gives 0.500, so 5 percent, returned as 0.050 unless the province's maximum is
	// lower.
	const CFixedPoint percent = FixedQuotient(weight - limit, limit) * CFixedPoint(10);
	return std::min(percent, CFixedPoint(m_Location->GetMaxAttrition())) * FIXED_0_01;
}

void CUnit::BurySubUnit(CSubUnit* subUnit, int reason)
{
	RemoveSubUnit(subUnit);
	CGameState::GetInstance()->AddFallenSubUnit(subUnit, reason);
}

// Adds only the men of armies to lost; ships' losses are applied but not counted there.
void CUnit::ApplyDailyAttrition(CFixedPoint& lost)
{
	// Drawn before the early returns, so the number of draws does not depend on whether the unit
	// suffers attrition.
	const std::uint32_t draw = static_cast<std::uint32_t>(GetSynchedRandomLogged(ATTRITION_DRAW_SITE, 0));
	const bool log = IsRandomLogEnabled();
	if (log)
		CLog("unit", __LINE__, LOG_RANDOM) << (IsArmy() ? "Army " : "Navy ") << m_Country.GetText() << " "
										   << GetTotalStrength().ToScriptString() << " " << draw << std::endl;
	if (m_Combat != nullptr || m_Siege != nullptr)
		return;
	const CFixedPoint attrition = GetAttritionRate();
	if (log)
		CLog("unit", __LINE__, LOG_RANDOM) << "Attrition factor " << attrition.ToScriptString() << std::endl;
	if (attrition <= CFixedPoint())
		return;
	// Only the whole part of the rate counts, and only for ships: 2.500 gives 2, while a rate
	// below 1.000 gives 0 and spares them all.
	const int chance = attrition.GetRaw() / 1000;
	for (std::size_t index = 0; index < m_SubUnits.size(); ++index)
	{
		CSubUnit* subUnit = m_SubUnits[index];
		const CFixedPoint loss = CFixedPoint(subUnit->GetStrengthInt()) * attrition * NMilitary::DAILY_ATTRITION_MULTIPLIER;
		if (IsArmy())
		{
			const CFixedPoint men = std::max(loss, MIN_DAILY_LOSS);
			lost += men;
			subUnit->AddStrength(-men);
			if (subUnit->GetStrengthInt() > 0)
				continue;
		}
		else
		{
			// One draw serves the whole fleet, and the ship's id spreads it: id 7 with draw 13
			// rolls 91. The product is unsigned, so overflow wraps instead of being undefined.
			const std::uint32_t roll = subUnit->GetPair().id * draw % 100;
			if (log)
				CLog("unit", __LINE__, LOG_RANDOM) << "Chance to attrition remove " << chance << " Attr compare " << roll
												   << std::endl;
			if (roll >= static_cast<std::uint32_t>(std::max(chance, 0)))
				continue;
			// Read before the loss is applied, because the message reports the strength that went
			// down.
			const int ships = subUnit->GetStrengthInt();
			subUnit->AddStrength(-loss);
			if (subUnit->GetStrength() >= MIN_DAILY_LOSS)
				continue;
			if (log)
				CLog("unit", __LINE__, LOG_RANDOM) << "Attrition removed unit " << subUnit->GetPair().id << std::endl;
			PostShipsSunk(ships);
		}
		// Only a spent sub-unit gets here; the survivors have left through a continue above.
		BurySubUnit(subUnit, CSubUnit::DEATH_ATTRITION);
		// The next sub-unit has moved into this slot. At index 0 the unsigned value wraps round
		// and the loop's increment brings it back to 0.
		--index;
	}
}

void CUnit::PostShipsSunk(int ships) const
{
	CCountry* country = m_Country.IsValid() ? m_Country.GetCountry() : nullptr;
	if (country == nullptr || m_Country.GetIndex() != CGameState::GetInstance()->GetPlayerTag().GetIndex())
		return;
	CMessageParameterList parameters;
	parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_ADM"));
	parameters.Add("PROV", m_Location != nullptr ? m_Location->GetName() : std::string());
	parameters.Add("NUMBER", std::to_string(ships));
	CMessageHandler* handler = CMessageHandler::GetInstance();
	const CMessageValue message(handler->GetMessageType("SHIPSUNK"), parameters, m_Country, 0, m_Location, CCountryTag(), 0,
		std::string(), GetPair());
	handler->DisplayMessage(message, GotoMessageLocation);
}

// Returns the losses that count for the caller. At peace on its own land the unit still loses the
// men, but the answer is zero.
CFixedPoint CUnit::DailyAttritionAndReinforcement(bool reinforcementAllowed)
{
	CFixedPoint lost;
	if (m_Combat == nullptr && m_Siege == nullptr)
	{
		if (CGameState::GetInstance()->IsGameRunning())
		{
			ApplyDailyAttrition(lost);
			if (CNavy* navy = AsNavy())
				navy->CheckTransportOverload();
		}
		if (reinforcementAllowed)
		{
			const CArmy* army = AsArmy();
			// A navy is refilled whenever that is allowed; an army must also be supplied, ashore
			// and not retreating.
			if (army == nullptr || (!m_Retreating && !army->IsTransported() && IsSupplied()))
				Reinforce(true);
		}
	}
	const CCountry* country = m_Country.GetCountry();
	const bool atHome = m_Location != nullptr && m_Location->GetOwner().GetIndex() == m_Country.GetIndex();
	if (country != nullptr && !country->IsAtWar() && atHome)
		return CFixedPoint();
	return lost;
}

std::string CUnit::GetSupplyTooltip() const
{
	std::string text;
	if (IsSupplied())
	{
		const int capacity = std::max(m_SupplyCapacity, 1);
		// With no use the stock itself stands in for the days, which avoids dividing by zero. A
		// stock of 30 with a use of 4 gives 7.5.
		const CFixedPoint days = m_SupplyUse != 0 ? CFixedPoint(m_SupplyValue) / CFixedPoint(m_SupplyUse) : CFixedPoint(m_SupplyValue);
		text += Localise2("SUPPLY_FRACTION", "FRACTION", FormatIntPercentColoured(m_SupplyValue * 100 / capacity, true), "DAYS",
					FixedPointToDisplayString(days, 1)) +
			"\n";
	}
	else
		text += Localise("OUT_OF_SUPPLY") + "\n";
	text += Localise("OUT_OF_SUPPLY_EFFECT") + "\n";
	// Supply comes from the supply areas, which are not kept yet.
	text += Localise("NO_SUPPLY_SOURCE");
	return text;
}
