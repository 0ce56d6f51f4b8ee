/*
 * Turns a ledger row into what one column shows for a war, an army, a dominance objective or a
 * province. A provider first looks the thing up through the row and leaves cell and tooltip
 * untouched when that finds nothing. It then sets the cell's kind, its value and often a separate
 * kind to sort by, or writes the tooltip when given a target. Some tooltips quote the cell's text,
 * so those paths fill the cell first. NextBuilding picks the building level that a building cell
 * and its tooltip both speak of.
 */
#include "dialogs/LedgerItemCells.h"

#include "country/Country.h"
#include "country/CountryListText.h"
#include "dialogs/LedgerCell.h"
#include "dialogs/LedgerInterface.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Leader.h"
#include "dialogs/LedgerRows.h"
#include "military/Unit.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"
#include "script/ValueText.h"

namespace
{
// Indexed by column - 1, so the order must match the columns 1 to 3 of ItemCellProvinceFigure.
const char* const PROVINCE_FIGURE_TITLES[] = {"LI_MANPOWER", "LEDGER_TAX", "PW_SUPPLY_GENERATED"};

// The first country still on the side, or the original one once the side is empty. The result
// refers into the arguments, which must outlive it.
const CCountryTag& ItemCellShown(const std::vector<CCountryTag>& side, const CCountryTag& initial)
{
	return side.empty() ? initial : side.front();
}

void ItemCellText(CLedgerCell& cell, const std::string& text)
{
	cell.Kind = CLedgerCell::KIND_TEXT;
	cell.Text = text;
	cell.SortKind = CLedgerCell::KIND_TEXT;
}

void ItemCellWar(const CWar& war, int column, CLedgerCell& cell)
{
	const bool active = war.HasParticipants();
	const CCountryTag& attacker = ItemCellShown(war.GetAttackers(), war.GetOriginalAttacker());
	const CCountryTag& defender = ItemCellShown(war.GetDefenders(), war.GetOriginalDefender());
	switch (column)
	{
	case 0:
		ItemCellText(cell, LocaliseKey(war.GetName()));
		break;
	case 1:
		// An ended war shows two dates but still sorts as a single date, by its start.
		cell.Kind = active ? CLedgerCell::KIND_DATE : CLedgerCell::KIND_PERIOD;
		cell.Date = war.GetStartDate();
		if (!active)
			cell.Date2 = war.GetEndDate();
		cell.SortKind = CLedgerCell::KIND_DATE;
		break;
	case 2:
	case 3:
		cell.Kind = CLedgerCell::KIND_COUNTRY;
		cell.Country = column == 2 ? attacker : defender;
		cell.SortKind = CLedgerCell::KIND_COUNTRY;
		break;
	case 4:
		if (active)
		{
			const int score = war.GetWarScore(attacker, defender);
			// Number holds thousandths, like the raw values of the other columns: a score of 25 is
			// stored as 25000. Sorting uses it because the text carries a sign and colour.
			cell.Number = score * 1000;
			cell.Text = FormatIntSignedPercentColoured(score, true);
			cell.Kind = CLedgerCell::KIND_TEXT;
			cell.SortKind = CLedgerCell::KIND_NUMBER;
		}
		else if (war.GetVictor().IsValid())
		{
			cell.Kind = CLedgerCell::KIND_FLAG;
			cell.Country = war.GetVictor();
			cell.SortKind = CLedgerCell::KIND_FLAG;
		}
		else
			ItemCellText(cell, Localise("WHITE_PEACE"));
		break;
	default:
		break;
	}
}

// The side's tooltip: who leads it, and who began the war on it when another country does now.
std::string ItemCellSideTip(const CWar& war, const CCountryTag& shown, const CCountryTag& initial, const char* key, const char* originalKey)
{
	std::string text = Localise2(key, "COUNTRY", shown.GetName(), "ISWAS", Localise(war.HasParticipants() ? "LEDGER_IS" : "LEDGER_WAS"));
	if (initial != shown)
		text += "\n" + Localise1(originalKey, "COUNTRY", initial.GetName());
	return text;
}

// The description for one column of a war. Column 0 has none, since the war's name is already the
// tooltip's title.
std::string ItemCellWarTip(const CWar& war, int column, CLedgerCell& cell)
{
	const bool active = war.HasParticipants();
	switch (column)
	{
	case 1:
		if (active)
			return Localise1("LEDGER_WARS_DATE_TIP", "START", DateToShortText(war.GetStartDate()));
		return CLedgerItemCells::DurationText(war.GetStartDate(), war.GetEndDate());
	case 2:
		return ItemCellSideTip(war, ItemCellShown(war.GetAttackers(), war.GetOriginalAttacker()), war.GetOriginalAttacker(),
			"LEDGER_WARS_ATTACKER_TIP", "LEDGER_WARS_ORIGINAL_ATTACKER_TIP");
	case 3:
		return ItemCellSideTip(war, ItemCellShown(war.GetDefenders(), war.GetOriginalDefender()), war.GetOriginalDefender(),
			"LEDGER_WARS_DEFENDER_TIP", "LEDGER_WARS_ORIGINAL_DEFENDER_TIP");
	case 4:
		if (active)
		{
			// Fills the cell even though a tooltip was asked for, so that the tip quotes the very
			// score text the cell shows.
			ItemCellWar(war, column, cell);
			return Localise1("LEDGER_WARS_SCORE_TIP", "VALUE", cell.Text) + "\n" + war.GetBattlesText(1);
		}
		if (war.GetVictor().IsValid())
			return Localise1("LEDGER_WARS_VICTOR_TIP", "COUNTRY", war.GetVictor().GetName());
		return Localise("LEDGER_WARS_VICTOR_WHITE_PEACE_TIP");
	default:
		return std::string();
	}
}

// A localised count with its variable, or nothing for a count of zero.
std::string ItemCellCount(const char* key, int count)
{
	return count != 0 ? Localise1Text(key, "VAL", count) : std::string();
}

// The category a building column shows; -1 for a column of no building.
int ItemCellCategory(CLedgerInterface& ledger, int column)
{
	const int page = ledger.GetCurrentPage();
	const int box = ledger.GetCurrentBox();
	// The page and box are checked before they index the ledger's lists; past the end means no
	// building column.
	if (page >= static_cast<int>(ledger.GetPages().size()) || box >= static_cast<int>(ledger.GetPages()[page].Boxes.size()))
		return -1;
	const std::vector<CLedgerColumn>& columns = ledger.GetPages()[page].Boxes[box].Columns;
	return column >= 0 && column < static_cast<int>(columns.size()) ? columns[column].BuildingCategory : -1;
}

// Expects columns 1 to 3; anything but 1 and 2 gives the supply figure. The raw value is kept for
// sorting because the text drops the thousandths: 1,900 and 1,100 both read as 1 but still sort
// apart.
void ItemCellProvinceFigure(const CProvince& province, int column, CLedgerCell& cell)
{
	const CFixedPoint value = column == 1 ? province.GetTotalManpower() : column == 2 ? province.GetTaxIncome() : province.GetSupplyProduction();
	cell.Number = value.GetRaw();
	cell.Text = CLedgerItemCells::FigureText(value.GetRaw());
	cell.Kind = CLedgerCell::KIND_TEXT;
	cell.SortKind = CLedgerCell::KIND_NUMBER;
}

void ItemCellBuilding(const CProvince& province, const CBuilding* top, CLedgerCell& cell)
{
	const CBuilding* next = CLedgerItemCells::NextBuilding(province, top);
	if (next == nullptr)
		return;
	cell.Kind = CLedgerCell::KIND_BUILDING;
	cell.Integer = province.GetId();
	// The index names the level to build next, while the level below is the one the province has
	// now in that slot.
	cell.BuildingIndex = next->GetIndex();
	cell.BuildingLevel = province.GetBuildingLevelInSlot(*top);
}

std::string ItemCellBuildingTip(const CProvince& province, const CBuilding* top)
{
	const CCountry* owner = province.GetOwner().GetCountry();
	// These are the same cases in which NextBuilding returns null, so the dereference further down
	// depends on this check.
	if (top == nullptr || !top->IsValid() || owner == nullptr)
		return std::string();
	if (province.GetBuildingLevelInSlot(*top) == top->GetLevel())
		return Localise1("BUILD_BUILDING_TIP_MAXED", "CATEGORY", top->GetCategoryName());
	const CBuilding& next = *CLedgerItemCells::NextBuilding(province, top);
	std::string reason;
	std::string text;
	// Money is tested first, so a building that is both too dear and forbidden reports only the
	// cost. Otherwise a refusal shows the reason that CanBuildBuilding wrote.
	if (owner->GetTreasury() < owner->GetBuildingCost(next))
		text = Localise("BUILD_BUILDING_TIP_CANT_AFFORD");
	else if (owner->CanBuildBuilding(next, province, &reason))
		text = Localise1("BUILD_BUILDING_TIP", "BUILDING", next.GetLocalisedName());
	else
		text = reason;
	return text + "\n" + next.GetTooltip(true, true, &province);
}
}

std::string CLedgerItemCells::FigureText(int raw)
{
	// The division cuts toward zero: 999 becomes 0 and -1,500 becomes -1.
	return FormatAbbreviatedColoured(raw / 1000, std::string(), std::string(), true);
}

std::string CLedgerItemCells::DurationText(const CDate& start, const CDate& end)
{
	CDate span = CDate::InitNull();
	// Widened to 64 bits before subtracting so that distant dates can't overflow. Dividing and
	// multiplying again drops the part day: with 24 hours to a day, 50 hours become 48.
	span.AddHours((int64_t{end.GetHours()} - start.GetHours()) / CDate::HOURS_PER_DAY * CDate::HOURS_PER_DAY);
	// The span is read as a calendar date counted from the null date, so year 1 means no full year
	// has passed.
	const int years = span.GetYear() - 1;
	const int months = span.GetMonth();
	const std::string yearsText = ItemCellCount("LEDGER_YEARS", years);
	std::string monthsText = ItemCellCount("LEDGER_MONTHS", months);
	// The separators depend on which parts exist. One year, two months and five days gives years,
	// comma, months, joining word, days; five days alone gives just the days. Days are written
	// even when zero.
	if (!monthsText.empty() && !yearsText.empty())
		monthsText = ", " + monthsText;
	std::string daysText = Localise1Text("LEDGER_DAYS", "VAL", span.GetDay());
	if (years != 0 || months != 0)
		daysText = AndBetweenBlanks() + daysText;
	return Localise5("LEDGER_WARS_DATE_DELTA_TIP", "START", DateToShortText(start), "END", DateToShortText(end), "YEARS", yearsText, "MONTHS",
		monthsText, "DAYS", daysText);
}

const CBuilding* CLedgerItemCells::NextBuilding(const CProvince& province, const CBuilding* top)
{
	const CCountry* owner = province.GetOwner().GetCountry();
	if (top == nullptr || !top->IsValid() || owner == nullptr)
		return nullptr;
	const CBuilding* level = top;
	// Walks down from the top level. With three levels of which only the second is allowed, the
	// third is refused and the second returned. If none is allowed the lowest is returned, so a
	// result does not mean that it can be built.
	while (!owner->CanBuildBuilding(*level, province) && level->HasRealPrevious())
		level = level->GetPrevious();
	return level;
}

void CLedgerItemCells::GetWarCell(CLedgerInterface&, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	const CWar* war = row.FindWar();
	if (war == nullptr)
		return;
	if (tooltip == nullptr)
	{
		ItemCellWar(*war, column, cell);
		return;
	}
	tooltip->text = LocaliseKey(war->GetName());
	tooltip->description = ItemCellWarTip(*war, column, cell);
}

// Fills the cell whether or not a tooltip is wanted; the tooltip is the same for every column.
void CLedgerItemCells::GetArmyCell(CLedgerInterface&, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	const CUnit* unit = row.FindUnit();
	if (unit == nullptr)
		return;
	switch (column)
	{
	case 0:
		ItemCellText(cell, unit->GetName());
		break;
	case 1:
	{
		const CLeader* leader = unit->GetLeader();
		// No leader can be either null or the shared placeholder object; both show a dash.
		if (leader == nullptr || leader == CLeader::GetNoLeader())
		{
			ItemCellText(cell, "-");
			break;
		}
		cell.Kind = CLedgerCell::KIND_LEADER;
		cell.Leader = leader;
		cell.Text = leader->GetName();
		cell.SortKind = CLedgerCell::KIND_TEXT;
		break;
	}
	case 2:
		// No sort kind is set here. While it is KIND_EMPTY, CLedgerRowLess::RuleKind falls back to
		// the cell's own kind, the number.
		cell.Kind = CLedgerCell::KIND_NUMBER;
		cell.Number = unit->GetTotalStrength().GetRaw();
		break;
	default:
		break;
	}
	if (tooltip != nullptr)
	{
		tooltip->text = unit->GetName();
		tooltip->description = Localise("LEDGER_ARMY_TIP_DELAYED");
	}
}

void CLedgerItemCells::GetObjectiveCell(CLedgerInterface& ledger, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	const CProvince* province = row.FindProvince();
	const CCountryTag& selected = ledger.GetSelectedCountry();
	const CCountry* country = selected.GetCountry();
	if (province == nullptr || country == nullptr)
		return;
	// Whatever is not a land objective is treated as naval, so a province on both lists counts as
	// land.
	const bool land = country->IsLandDominanceObjective(province->GetId());
	const CCountryTag& controller = province->GetController();
	if (tooltip != nullptr)
	{
		const std::string type = Localise(land ? "DOM_TYPE_LAND" : "DOM_TYPE_NAVAL");
		if (controller == selected)
			tooltip->text = Localise3("LEDGER_DOMINANCE_OBJECTIVE_TIP_CONTROLED", "PROVNAME", province->GetName(), "TYPE", type, "COUNTRY",
				selected.GetName());
		else
			tooltip->text = Localise4("LEDGER_DOMINANCE_OBJECTIVE_TIP", "PROVNAME", province->GetName(), "TYPE", type, "COUNTRY",
				selected.GetName(), "TAG", controller.GetName());
		return;
	}
	switch (column)
	{
	case 0:
		cell.Kind = CLedgerCell::KIND_DOMINANCE_TYPE;
		cell.Category = land ? 0 : 1;
		break;
	case 1:
		ItemCellText(cell, province->GetName());
		break;
	case 2:
	case 3:
	{
		const CCountry* holder = controller.GetCountry();
		// A province held by a country whose overlord is the selected one shows the selected
		// country's flag in column 3. The tooltip does not do this and names the actual
		// controller.
		const bool satellite = holder != nullptr && holder->GetOverlordTag() == selected;
		cell.Kind = CLedgerCell::KIND_FLAG;
		cell.Country = column == 2 ? province->GetOwner() : satellite ? selected : controller;
		cell.SortKind = CLedgerCell::KIND_FLAG;
		break;
	}
	default:
		break;
	}
}

void CLedgerItemCells::GetProvinceCell(CLedgerInterface& ledger, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	const CProvince* province = row.FindProvince();
	if (province == nullptr)
		return;
	const int category = ItemCellCategory(ledger, column);
	// A column without a category never reaches the database; the null top then keeps it out of
	// the building branches.
	const CBuilding* top = category >= 0 ? BuildingDatabase::GetInstance()->GetTopBuildingOfSlot(category) : nullptr;
	if (column == 0 && tooltip == nullptr)
		ItemCellText(cell, province->GetName());
	else if (column >= 1 && column <= 3)
		ItemCellProvinceFigure(*province, column, cell);
	else if (top != nullptr && tooltip == nullptr)
		ItemCellBuilding(*province, top, cell);
	if (tooltip == nullptr)
		return;
	tooltip->text = province->GetName();
	if (column >= 1 && column <= 3)
		tooltip->description = Localise(PROVINCE_FIGURE_TITLES[column - 1]) + " = " + cell.Text;
	else if (top != nullptr)
		tooltip->description = ItemCellBuildingTip(*province, top);
}
