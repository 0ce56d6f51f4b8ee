/*
 * Collects the rows of the ledger's current box from the game state and supplies the cells of the
 * coalition table. The fill methods append to the box and do not clear it, so rows already there
 * stay. They store ids through CLedgerRow rather than pointers, and the cell code looks the object
 * up again when it draws. The player-based lists add nothing when there is no player country.
 */
#include "dialogs/LedgerRows.h"

#include <algorithm>

#include "country/Country.h"
#include "country/CountryListText.h"
#include "dialogs/LedgerCell.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/War.h"
#include "dialogs/LedgerInterface.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Localise.h"

namespace
{
std::vector<CLedgerRow>& LedgerRowsOfCurrentBox(CLedgerInterface& ledger)
{
	return ledger.GetBoxRows(ledger.GetCurrentBox());
}

const CCountry* LedgerPlayerCountry()
{
	return CGameState::GetInstance()->GetPlayerTag().GetCountry();
}

// True when at least one of the provinces is owned by the country; an empty list on either side
// gives false.
bool LedgerOwnsAnyOf(const CCountry& country, const std::vector<int>& provinces)
{
	const std::vector<int>& owned = country.GetOwnedProvinces();
	return std::any_of(provinces.begin(), provinces.end(),
		[&owned](int id) { return std::find(owned.begin(), owned.end(), id) != owned.end(); });
}

bool LedgerOwnsObjectiveOf(const CCountry& owner, const CCountry& country)
{
	return LedgerOwnsAnyOf(owner, country.GetLandDominanceObjectives()) || LedgerOwnsAnyOf(owner, country.GetNavalDominanceObjectives());
}
}

bool CLedgerRows::Exists(const CCountry* country)
{
	// A country that lost its last province no longer exists for the ledger, though its object may
	// still be in the game state.
	return country != nullptr && !country->GetOwnedProvinces().empty();
}

bool CLedgerRows::IsExistingMajor(const CCountry* country)
{
	return Exists(country) && country->GetStatus() == CCountry::STATUS_MAJOR_POWER;
}

bool CLedgerRows::IsRunning(const CCoalition& coalition)
{
	return !coalition.IsOver();
}

// The player leads the list even when it is no major or is missing from the countries given.
std::vector<CLedgerRow> CLedgerRows::PlayerAndMajors(const std::vector<CLedgerRow>& countries, CLedgerRow player,
	const std::function<bool(CLedgerRow)>& isMajor)
{
	std::vector<CLedgerRow> rows{player};
	int counted = 0;
	for (CLedgerRow country : countries)
	{
		if (counted >= MAJOR_ROWS)
			break;
		if (!isMajor(country))
			continue;
		// Counted before the player is skipped, so the player uses up one of the eight places when
		// it is a major. Eight majors including the player give eight rows; a player who is not a
		// major gives nine.
		++counted;
		if (country != player)
			rows.push_back(country);
	}
	return rows;
}

std::vector<const CCountry*> CLedgerRows::GetRivals(const CCountry& country)
{
	std::vector<const CCountry*> rivals;
	// Rivalry works in both directions: either country owning a land or naval objective of the
	// other is enough. The country itself is left out by address.
	for (const CCountry* other : CGameState::GetInstance()->GetCountries())
		if (other != nullptr && other != &country && (LedgerOwnsObjectiveOf(*other, country) || LedgerOwnsObjectiveOf(country, *other)))
			rivals.push_back(other);
	return rivals;
}

void CLedgerRows::FillAllCountries(CLedgerInterface& ledger)
{
	for (const CCountry* country : CGameState::GetInstance()->GetCountries())
		if (Exists(country))
			LedgerRowsOfCurrentBox(ledger).push_back(CLedgerRow::Of(*country));
}

void CLedgerRows::FillTopMajors(CLedgerInterface& ledger)
{
	std::vector<CLedgerRow>& rows = LedgerRowsOfCurrentBox(ledger);
	int counted = 0;
	for (const CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		// Nothing is sorted here, so the order of the game state's list decides which majors make
		// the cut when there are more than eight.
		if (counted >= MAJOR_ROWS)
			break;
		if (!IsExistingMajor(country))
			continue;
		rows.push_back(CLedgerRow::Of(*country));
		++counted;
	}
}

void CLedgerRows::FillPlayerAndMajors(CLedgerInterface& ledger)
{
	const CCountry* player = LedgerPlayerCountry();
	if (player == nullptr)
		return;
	std::vector<CLedgerRow> countries;
	// Countries without provinces are passed on too; the check for an existing major below drops
	// them.
	for (const CCountry* country : CGameState::GetInstance()->GetCountries())
		if (country != nullptr)
			countries.push_back(CLedgerRow::Of(*country));
	const std::vector<CLedgerRow> rows = PlayerAndMajors(countries, CLedgerRow::Of(*player),
		[](CLedgerRow row) { return IsExistingMajor(row.FindCountry()); });
	std::vector<CLedgerRow>& target = LedgerRowsOfCurrentBox(ledger);
	target.insert(target.end(), rows.begin(), rows.end());
}

void CLedgerRows::FillPlayerAndRivals(CLedgerInterface& ledger)
{
	const CCountry* player = LedgerPlayerCountry();
	if (player == nullptr)
		return;
	std::vector<CLedgerRow>& rows = LedgerRowsOfCurrentBox(ledger);
	rows.push_back(CLedgerRow::Of(*player));
	// The search covers the whole box, so a rival already listed there is not added twice.
	for (const CCountry* rival : GetRivals(*player))
		if (std::find(rows.begin(), rows.end(), CLedgerRow::Of(*rival)) == rows.end())
			rows.push_back(CLedgerRow::Of(*rival));
}

void CLedgerRows::FillActiveWars(CLedgerInterface& ledger)
{
	// The wars skipped here are the ones FillPastWars picks up, so a war on the active list
	// appears in exactly one of the two tables.
	for (const auto& war : CGameState::GetInstance()->GetActiveWars())
		if (war->HasParticipants())
			LedgerRowsOfCurrentBox(ledger).push_back(CLedgerRow::Of(*war));
}

void CLedgerRows::FillPastWars(CLedgerInterface& ledger)
{
	const CGameState& state = *CGameState::GetInstance();
	for (const auto& war : state.GetPreviousWars())
		LedgerRowsOfCurrentBox(ledger).push_back(CLedgerRow::Of(*war));
	// A war can still be on the active list after one side has lost its last country; it is listed
	// after the wars that have ended.
	for (const auto& war : state.GetActiveWars())
		if (!war->HasParticipants())
			LedgerRowsOfCurrentBox(ledger).push_back(CLedgerRow::Of(*war));
}

void CLedgerRows::FillObjectives(CLedgerInterface& ledger)
{
	const CCountry* country = ledger.GetSelectedCountry().GetCountry();
	if (country == nullptr)
		return;
	std::vector<CLedgerRow>& rows = LedgerRowsOfCurrentBox(ledger);
	// A province that is both a land and a naval objective gets two equal rows.
	for (const std::vector<int>* objectives : {&country->GetLandDominanceObjectives(), &country->GetNavalDominanceObjectives()})
		for (int id : *objectives)
			rows.push_back(CLedgerRow::OfProvince(id));
}

void CLedgerRows::FillPlayerArmies(CLedgerInterface& ledger)
{
	const CCountry* player = LedgerPlayerCountry();
	if (player == nullptr)
		return;
	// The unit list may hold null entries, and units that are not armies are passed over.
	for (const CUnit* unit : player->GetUnits())
		if (unit != nullptr && unit->IsArmy())
			LedgerRowsOfCurrentBox(ledger).push_back(CLedgerRow::Of(*unit));
}

void CLedgerRows::FillPlayerProvinces(CLedgerInterface& ledger)
{
	const CCountry* player = LedgerPlayerCountry();
	if (player == nullptr)
		return;
	for (int id : player->GetOwnedProvinces())
		LedgerRowsOfCurrentBox(ledger).push_back(CLedgerRow::OfProvince(id));
}

void CLedgerRows::FillCoalitions(CLedgerInterface& ledger)
{
	for (const auto& coalition : CGameState::GetInstance()->GetCoalitions())
		if (IsRunning(*coalition))
			LedgerRowsOfCurrentBox(ledger).push_back(CLedgerRow::Of(*coalition));
}

// With a tooltip target only the tooltip is written and the cell stays as it was.
void CLedgerRows::GetCoalitionCell(CLedgerInterface&, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	const CCoalition* coalition = row.FindCoalition();
	if (coalition == nullptr)
		return;
	if (tooltip != nullptr)
	{
		std::vector<CCountryTag> members;
		for (const CCountryTag& member : coalition->GetMembers())
			if (member.GetIndex() != 0)
				members.push_back(member);
		tooltip->text = coalition->GetName();
		tooltip->description = Localise1Chars("UNIT_LEADER_TOOLTIP", "NAME", coalition->GetName().c_str()) + "\n" + Localise("LEDGER_MEMBERS")
			+ ":\n" + FormatCountryList(members);
		return;
	}
	switch (column)
	{
	case 0:
		cell.Kind = CLedgerCell::KIND_TEXT;
		cell.Text = coalition->GetName();
		cell.SortKind = CLedgerCell::KIND_TEXT;
		break;
	case 1:
		// The sort kind is left alone; while it is KIND_EMPTY the column sorts by the cell's own
		// kind, the country.
		cell.Kind = CLedgerCell::KIND_COUNTRY;
		cell.Country = coalition->GetLeader();
		break;
	case 2:
		cell.Kind = CLedgerCell::KIND_FLAGS;
		cell.Countries = coalition->GetMembers();
		cell.SortKind = CLedgerCell::KIND_COUNTRY;
		break;
	case 3:
		cell.Kind = CLedgerCell::KIND_TEXT;
		// Being active is a separate question from IsRunning, which let the row into the table, so
		// a listed coalition can still show "No".
		cell.Text = Localise(coalition->IsActive() ? "Yes" : "No");
		break;
	default:
		break;
	}
}
