// The province as a map object the player points at and clicks: its tooltip, with the lines of the selected armies'
// supply and of the map mode shown, and the panel a click opens.
#include "map/Province.h"

#include "country/Country.h"
#include "country/CountryListText.h"
#include "diplomacy/Agreement.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "map/Area.h"
#include "map/CityConnectionDatabase.h"
#include "map/Map.h"
#include "map/MapSelection.h"
#include "map/ProvinceTemplate.h"
#include "map/TerrainShareText.h"
#include "map/Terrain.h"
#include "map/TerrainCategory.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "rules/Culture.h"
#include "rules/CultureGroup.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "script/ValueText.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
// A hex escape runs on through every following hex digit, so a colour letter from A to F right
// after \xA7 would become part of the number. Y, W, G, R and ! are no hex digits, which is why
// these can be written as one literal.
const std::string TOOLTIP_YELLOW = "\xA7Y";
const std::string TOOLTIP_WHITE = "\xA7W";
const std::string TOOLTIP_GREEN = "\xA7G";
const std::string TOOLTIP_RED = "\xA7R";
const std::string TOOLTIP_END = "\xA7!";
// Selections of more units than this name the first and count the others.
constexpr int TOOLTIP_NAMED_UNITS = 5;
// Map modes with lines of their own.
enum ETooltipMapMode
{
	// The values are compared with the number the observer's GetMapMode returns, so they must keep
	// matching it. 0 is also the mode used when there is no observer.
	TOOLTIP_MODE_TERRAIN = 0,
	TOOLTIP_MODE_DIPLOMACY = 2,
	TOOLTIP_MODE_DOMINANCE = 3,
	TOOLTIP_MODE_CULTURE = 4,
	TOOLTIP_MODE_REVOLT = 5,
	TOOLTIP_MODE_ECONOMY = 6,
	TOOLTIP_MODE_MANPOWER = 7,
	TOOLTIP_MODE_FORT = 8,
	TOOLTIP_MODE_SUPPLY = 9,
	TOOLTIP_MODE_CITY_GROUPS = 15,
	TOOLTIP_MODE_CLIMATE = 16,
	TOOLTIP_MODE_SUPPLY_AREAS = 18,
	TOOLTIP_MODE_WINTER = 19,
};
// A supply distance no port reaches.
const CFixedPoint TOOLTIP_NO_DISTANCE(99999);
// The dice bonus of galleys in an inland sea.
const char* const TOOLTIP_INLAND_BONUS = "\xA7G+2\xA7!";
// Indexed by level - 1, so the order from mild to severe matters.
const char* const WINTER_KEYS[] = {"MILD_WINTER", "NORMAL_WINTER", "SEVERE_WINTER"};

// Null before a game state exists and while the state has no idler. Callers must check the result,
// as tooltips and clicks can both come that early.
CIdlerServices* TooltipObserver()
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr && state->HasIdler() ? state->GetIdler() : nullptr;
}

// The country of a tag that names one; null for "---", "XXX" and tags no country answers to.
const CCountry* TooltipCountry(const CCountryTag& tag)
{
	return tag.IsValid() ? tag.GetCountry() : nullptr;
}

// Levels 1 to 3 pick a key, so level 2 gives "NORMAL_WINTER". Anything else gives an empty string,
// which also keeps the index inside the table.
std::string WinterLine(int level)
{
	return level >= 1 && level <= 3 ? "\n" + Localise(WINTER_KEYS[level - 1]) : std::string();
}

// " - ( @TAG)" for a land province its owner holds, " - ( @CONTROLLER/@OWNER)" for an occupied one.
std::string TitleSuffix(const CProvince& province)
{
	const CCountryTag& owner = province.GetOwner();
	const CCountryTag& controller = province.GetController();
	// Equal tags may both name no country, as in an unowned province; the suffix is then empty
	// instead of showing a blank tag.
	if (controller == owner)
		return owner.IsValid() ? " - ( @" + owner.GetText() + ")" : std::string();
	return " - ( @" + controller.GetText() + "/@" + owner.GetText() + ")";
}

// The names of the selected units: one name, up to five joined with "and", or the first and how many others.
std::string UnitNames(const std::vector<const CUnit*>& units)
{
	const int count = static_cast<int>(units.size());
	// Five units are still named in full. Seven give the first name and a count of 6, since the
	// named one is not among the others.
	if (count > TOOLTIP_NAMED_UNITS)
		return units.front()->GetName() + Localise1("SUPPLY_LIMIT_TIP_AND_OTHERS", "VALUE", std::to_string(count - 1));
	std::vector<std::string> names;
	for (const CUnit* unit : units)
		names.push_back(unit->GetName());
	return JoinListText(names);
}

// The supply weight the selected armies would put on the province, against its supply limit. Like the weight
// attrition compares with the limit, it counts thousands of men, so both figures of "(weight/limit)" share a unit.
std::string ArmySupplyLine(const CProvince& province, const std::vector<const CUnit*>& armies, const CCountryTag& player)
{
	// The limit is cut to a whole number here, so the colour test and the text below use the same
	// figure.
	const int limit = province.GetSupplyLimit(player, false).GetWhole();
	const CFixedPoint thousand(1000);
	CFixedPoint weight;
	for (const CUnit* unit : armies)
	{
		// Strength is counted in men, so 12000 men with an attrition factor of 1 weigh 12.
		const CFixedPoint own = unit->GetAttritionFactor(&province) * unit->GetTotalStrength() / thousand;
		// Under fog of war only the selected army's own weight goes in, so the figure does not
		// reveal units standing in the province.
		if (province.IsUnderFogOfWar())
			weight += own;
		else
		{
			for (const CUnit* standing : province.GetUnits())
			{
				if (standing->IsArmy())
					weight += standing->GetTotalStrength() / thousand;
			}
			// An army already standing in the province is counted among its units above, so its
			// own weight is added only when it comes from elsewhere.
			if (unit->GetLocation() != &province)
				weight += own;
		}
		if (const CLeader* leader = unit->GetLeader(); leader != nullptr && leader->IsReal())
			weight -= leader->GetModifier().GetValue(MODIFIER_LAND_ATTRITION);
		const CCountry* owner = TooltipCountry(unit->GetCountry());
		const CFixedPoint landAttrition = owner != nullptr ? owner->GetModifier().GetValue(MODIFIER_LAND_ATTRITION) : CFixedPoint();
		// The province's attrition for the army's country is added before the country's modifier
		// scales the sum. For one army of weight 12 with no leader, no province attrition and a
		// modifier of -0.1, this gives 12 x 0.9 = 10.8.
		weight = (weight + province.GetAttrition(unit->GetCountry())) * (CFixedPoint(1) + landAttrition);
	}
	// The whole part is both shown and compared, so a weight of 10.8 against a limit of 10 reads
	// 10/10 and stays green. Red starts at 11.
	const int whole = weight.GetWhole();
	const std::string shownLimit = FormatAbbreviatedNumber(limit, 2);
	return "\n" + Localise("PW_SUPPLY_LIMIT") + ": " + TOOLTIP_YELLOW + shownLimit + TOOLTIP_WHITE + " " + Localise("LEVEL_WITH") + " " +
		UnitNames(armies) + " (" + (whole > limit ? TOOLTIP_RED : TOOLTIP_GREEN) + std::to_string(whole) + TOOLTIP_END + "/" +
		TOOLTIP_YELLOW + std::to_string(limit) + TOOLTIP_END + ")";
}

// The line of the state's selection: a navy's distance to the province, or the armies' supply weight.
std::string SelectionLine(const CProvince& province, const CMapSelection& selection, const CCountryTag& player)
{
	std::vector<const CUnit*> units;
	for (const CTooltipSource* item : selection)
	{
		// The selection can hold other things than units; the cast yields null for those and they
		// are left out.
		if (const auto* unit = dynamic_cast<const CUnit*>(item))
			units.push_back(unit);
	}
	if (units.empty())
		return std::string();
	const CUnit& first = *units.front();
	// The first unit alone decides which line is shown, so the order of the selection matters when
	// it mixes kinds.
	if (first.IsNavy())
	{
		const CProvince* at = first.GetLocation();
		// A fleet without a location has nothing to measure from, so its name is shown with an
		// empty distance.
		const std::string distance = at != nullptr ? FixedPointToDisplayString(province.GetNavalDistance(at->GetId()), 0) : std::string();
		return "\n" + first.GetName() + " " + TOOLTIP_YELLOW + distance + TOOLTIP_WHITE;
	}
	return first.IsArmy() ? ArmySupplyLine(province, units, player) : std::string();
}

// How the owner stands towards the player, the relation value and whether the player holds a core on the province.
std::string DiplomacyLines(const CProvince& province, const CCountryTag& player)
{
	const CCountry* owner = TooltipCountry(province.GetOwner());
	const CCountry* viewer = TooltipCountry(player);
	// Sea provinces, unowned provinces and a player without a country get no lines at all, not
	// even the one about the core.
	if (owner == nullptr || viewer == nullptr || !province.IsLand())
		return std::string();
	std::string text;
	// The player's own province skips the standing and the relation value, but still gets the line
	// about the core.
	if (!(province.GetOwner() == player))
	{
		const CRelation* relation = viewer->GetRelation(province.GetOwner().GetIndex());
		const CAgreement* vassal = relation != nullptr ? relation->GetVassalAgreement() : nullptr;
		const CAgreement* guarantee = relation != nullptr ? relation->GetGuaranteeAgreement() : nullptr;
		// The first test that holds wins, so the order is a ranking: war hides everything else,
		// and a vassal agreement hides a coalition or a guarantee. The null test must stay first
		// because the later ones read the relation. For the two agreements, the first party
		// decides which side's wording is used.
		const char* standing = relation == nullptr ? "NEUTRAL"
			: relation->GetWar() != nullptr         ? "ATWARWITHUS"
			: relation->IsCoBelligerent()           ? "OURWARALLY"
			: vassal != nullptr && vassal->GetFirst() == province.GetOwner() ? "OURVASSAL"
			: vassal != nullptr                     ? "LEADVASSALWE"
			: viewer->IsInCoalitionWith(province.GetOwner()) ? "ALLIEDWITHTHEM"
			: guarantee != nullptr && !(guarantee->GetFirst() == province.GetOwner()) ? "WEGUARANTEED"
			: guarantee != nullptr                  ? "THEYGUARANTING"
													: "NEUTRAL";
		// A missing relation counts as 0, and 0 is shown in red because only values above it are
		// green.
		const int value = relation != nullptr ? relation->GetValue().GetWhole() : 0;
		text += "\n " + province.GetOwner().GetName() + ": " + Localise(standing);
		text += "\n" + Localise1("RELATION", "RELATION", (value > 0 ? TOOLTIP_GREEN : TOOLTIP_RED) + std::to_string(value) + TOOLTIP_END);
	}
	const char* core = province.IsCoreOf(player) ? "DIPLO_MM_TIP_WE_COSIDER_CORE" : "DIPLO_MM_TIP_WE_DONT_COSIDER_CORE";
	return text + "\n" + Localise1(core, "PROVINCE", province.GetName());
}

// Returns a reference, so the empty name for an unknown id has to be static to outlive the call.
const std::string& TooltipProvinceName(int id)
{
	static const std::string none;
	// GetInstance is used without a check here: the map modes that call this need an observer, and
	// an observer needs an existing game state.
	const CProvince* province = CGameState::GetInstance()->FindProvince(id);
	return province != nullptr ? province->GetName() : none;
}

// The player's port nearest by the supply distance to the sea province, or the province beside it that lies in the
// supply area of the player's capital; the distance found stays, doubled out at sea.
const CProvince* NearestSupplyPort(const CProvince& sea, const CCountry& player, CFixedPoint& distance)
{
	const CGameState* state = CGameState::GetInstance();
	const CProvince* chosen = nullptr;
	// Starting from this value means a port at 99999 or farther is never chosen, as the test below
	// asks for a strictly smaller distance.
	distance = TOOLTIP_NO_DISTANCE;
	for (int id : player.GetOwnedProvinces())
	{
		const CProvince* port = state->FindProvince(id);
		// A port counts only if it is a city, is not blockaded and is controlled by its owner; an
		// occupied port supplies no ships here.
		if (port == nullptr || !port->IsCity() || !port->HasOwner() || !port->IsOwnedPort() || port->IsBlockaded() ||
			!(port->GetOwner() == port->GetController()))
			continue;
		const CFixedPoint reach = player.GetSupplyDistance(*port, sea);
		// On equal distances the port listed first among the owned provinces is kept.
		if (reach < distance)
		{
			distance = reach;
			chosen = port;
		}
	}
	const CProvince* capital = state->FindProvince(player.GetCapital());
	// Stays null when the capital or its area is missing, which turns off the neighbour test
	// below. Without that check, two provinces lacking an area would count as sharing one.
	const CArea* home = capital != nullptr ? capital->GetArea() : nullptr;
	for (const CAdjacency& adjacency : sea.GetTemplate()->GetAdjacencies())
	{
		const CProvince* neighbour = state->FindProvince(adjacency.neighbour);
		if (home != nullptr && neighbour != nullptr && neighbour->GetArea() == home)
		{
			// Replaces the port found above even if that one is nearer by supply distance. The
			// first matching neighbour in the adjacency list is taken.
			chosen = neighbour;
			break;
		}
	}
	// A distance of 40 becomes 80 in a sea province that touches no land. This comes after the
	// search, so it does not affect which port is chosen.
	if (!sea.GetTemplate()->TouchesLand())
		distance = distance * CFixedPoint(2);
	return chosen;
}

// How far the player's ships are from supply in a sea province, against their range.
std::string ShipSupplyLine(const CProvince& province, const CCountryTag& player)
{
	const CCountry* country = TooltipCountry(player);
	const CProvinceTemplate* shape = province.GetTemplate();
	// Lakes and land have no line for ships. The template is tested for null before IsLake reads
	// it.
	if (country == nullptr || shape == nullptr || province.IsLand() || shape->IsLake())
		return std::string();
	CFixedPoint distance;
	const CProvince* port = NearestSupplyPort(province, *country, distance);
	// Without a port the distance still holds its starting value or twice that, so the line is
	// dropped instead of showing it.
	if (port == nullptr)
		return std::string();
	const CFixedPoint range = country->GetNavalRangeFactor() * NMilitary::NAVAL_SUPPLY_RANGE;
	// Only a distance beyond the range turns red; one equal to the range is still yellow.
	return "\n" + Localise("SHIP_SUPPLY_RANGE") + (range < distance ? ": " + TOOLTIP_RED : ": " + TOOLTIP_YELLOW) +
		FixedPointToDisplayString(distance, 0) + TOOLTIP_WHITE + "/" + FixedPointToDisplayString(range, 1) + " <= " + port->GetName() + "\n";
}

// The reinforcement of the province's armies and navies, and where its supply area draws from.
std::string SupplyLines(const CProvince& province)
{
	const CModifier& modifier = province.GetModifier();
	std::string text = TOOLTIP_WHITE + "\n" + modifier.GetKeyBreakdownText(MODIFIER_LOCALARMY_REINFORCE_SPEED, CFixedPoint(1), 2, 0, true);
	text += TOOLTIP_WHITE + "\n" + modifier.GetKeyBreakdownText(MODIFIER_LOCALNAVY_REINFORCE_SPEED, CFixedPoint(1), 2, 0, true);
	const CArea* area = province.GetArea();
	if (area == nullptr)
		return text + Localise("NO_SUPPLY_SOURCE");
	// Multiplying before dividing keeps the percentage in whole numbers: 3 of 8 gives 300 / 8 =
	// 37, where 3 / 8 first would give 0. A capacity below 1 counts as 0 percent and avoids
	// dividing by zero.
	const int filled = area->GetCapacity() < 1 ? 0 : area->GetSupply() * 100 / area->GetCapacity();
	return text + Localise2("SUPPLIED_FROM", "SUPPLY", FormatIntPercentColoured(filled, true), "CITY", TooltipProvinceName(area->GetCentre()));
}

// The city the province's group belongs to, with its neighbours in the description.
void CityGroupLines(const CProvince& province, std::string& title, std::string& description)
{
	const CCityConnectionDatabase* groups = CCityConnectionDatabase::GetInstance();
	// A missing database and a province without a group both end as a negative city and share the
	// "no connection" text.
	const int city = groups != nullptr ? groups->GetCityOf(province.GetId()) : -1;
	title += TOOLTIP_WHITE + "\n" +
		(city < 0 ? Localise("CC_NO_CITY_CONNECTION") : Localise1("CC_CITY_CONNECTION", "WHAT", TooltipProvinceName(city)));
	std::string neighbours = TOOLTIP_WHITE + "\n";
	if (const CProvinceTemplate* shape = province.GetTemplate())
	{
		for (const CAdjacency& adjacency : shape->GetAdjacencies())
			neighbours += TooltipProvinceName(adjacency.neighbour) + "\n";
	}
	description += Localise1("CC_CITY_NEIGHBORS", "WHO", neighbours);
}

// A plain linear search, so the objectives need no particular order.
bool HoldsObjective(const std::vector<int>& objectives, int id)
{
	return std::find(objectives.begin(), objectives.end(), id) != objectives.end();
}

// The map mode's lines; mode 3 may replace the title instead.
void AddMapModeLines(const CProvince& province, int mode, const CCountryTag& player, std::string& title, std::string& description)
{
	const CCountry* owner = TooltipCountry(province.GetOwner());
	// The validity test matters because the tag of an unowned province could otherwise equal that
	// of a player without a country, and the income and manpower lines would then appear.
	const bool ownedByPlayer = player.IsValid() && province.GetOwner() == player;
	switch (mode)
	{
	case TOOLTIP_MODE_TERRAIN:
		title += WinterLine(province.GetWinter());
		if (province.IsLand())
			description += CTerrainShareText::GetLines(province);
		break;
	case TOOLTIP_MODE_DIPLOMACY:
		title += DiplomacyLines(province, player);
		break;
	case TOOLTIP_MODE_DOMINANCE:
		if (const CCountry* viewer = TooltipCountry(player))
		{
			// Land objectives are looked up first, so a province in both lists shows the land
			// text.
			const char* key = HoldsObjective(viewer->GetLandDominanceObjectives(), province.GetId())    ? "LAND_DOMINANT_MAPMODE_IRO"
				: HoldsObjective(viewer->GetNavalDominanceObjectives(), province.GetId()) ? "NAVAL_DOMINANT_MAPMODE_IRO"
																						  : nullptr;
			// Assigns instead of appending, so the name, owner and supply lines gathered so far
			// are all lost. A province in neither list keeps its title.
			if (key != nullptr)
				title = Localise2(key, "WHO", player.GetName(), "WHAT", province.GetName());
		}
		break;
	case TOOLTIP_MODE_CULTURE:
		// Both names are printed, so a culture without a group gets no line.
		if (const CCulture* culture = province.GetCulture(); culture != nullptr && culture->GetGroup() != nullptr)
			title += "\n" + LocaliseKey(culture->GetGroup()->GetName()) + " (" + LocaliseKey(culture->GetName()) + ")";
		break;
	case TOOLTIP_MODE_REVOLT:
		if (owner != nullptr)
			title += "\n" + Localise("PW_REVOLT_RISK") + ": " + TOOLTIP_YELLOW + FixedPointToDisplayString(province.GetRevoltRisk(), 1) +
				TOOLTIP_WHITE + "%\n" + province.GetRevoltTooltip();
		break;
	case TOOLTIP_MODE_ECONOMY:
		if (ownedByPlayer)
			title += "\n" + Localise("LEDGER_INCOME") + ": " + TOOLTIP_YELLOW + FixedPointToDisplayString(province.GetTaxIncome(), 2) + TOOLTIP_WHITE + "\xA4";
		break;
	case TOOLTIP_MODE_MANPOWER:
		if (ownedByPlayer)
			title += "\n" + Localise("PW_MANPOWER") + ": " + TOOLTIP_YELLOW + FixedPointToShortString(province.GetTotalManpower());
		break;
	case TOOLTIP_MODE_FORT:
		if (owner != nullptr)
			title += "\n" + province.GetModifier().GetKeyBreakdownText(MODIFIER_FORT_LEVEL, CFixedPoint(1), 2, 0, true);
		break;
	case TOOLTIP_MODE_SUPPLY:
		title += SupplyLines(province);
		break;
	case TOOLTIP_MODE_CITY_GROUPS:
		CityGroupLines(province, title, description);
		break;
	case TOOLTIP_MODE_SUPPLY_AREAS:
		if (const CArea* area = province.GetArea())
			title += "\nSupply: " + TooltipProvinceName(area->GetCentre()) + "\n" + area->GetController().GetName();
		break;
	case TOOLTIP_MODE_CLIMATE:
		if (const CProvinceTemplate* shape = province.GetTemplate())
			title += WinterLine(shape->GetClimate());
		break;
	case TOOLTIP_MODE_WINTER:
		if (const CProvinceTemplate* shape = province.GetTemplate())
			title += "\n" + std::to_string(shape->GetWinterStrength());
		break;
	default:
		break;
	}
}
}

// Builds the title from the name outwards: owner, control, then, in a running game, terrain, ship
// supply and selection, and finally the map mode. Each step appends to the same string, so their
// order is the order of the lines on screen. Works without a game state too, with an empty player
// tag and map mode 0.
CTooltipInfo CProvince::GetTooltip(int value) const
{
	(void)value;
	CTooltipInfo tooltip;
	std::string& title = tooltip.text;
	title = GetName();
	if (GetOwner().IsValid())
		title += " (" + GetOwner().GetName() + ")";
	if (IsLand())
		title += TitleSuffix(*this);
	const CGameState* state = CGameState::GetInstanceIfCreated();
	const CIdlerServices* observer = TooltipObserver();
	const CCountryTag player = state != nullptr ? state->GetPlayerTag() : CCountryTag();
	if (state != nullptr && state->IsGameRunning())
	{
		// Wasteland returns at once, so it shows neither supply nor any map mode lines.
		if (GetTemplate() != nullptr && GetTemplate()->IsImpassable())
		{
			title += "\n" + TOOLTIP_YELLOW + Localise("WASTELAND") + TOOLTIP_WHITE;
			tooltip.description = Localise("WASTELAND_DESC");
			return tooltip;
		}
		const CTerrainCategory* category = GetTemplate() != nullptr ? GetTemplate()->GetTerrainCategory() : nullptr;
		if (category != nullptr && category->IsInlandSea())
		{
			title += "\n" + TOOLTIP_YELLOW + Localise("inland_ocean") + TOOLTIP_END;
			tooltip.description = Localise1("GALLEY_INLAND_DICE_BONUS", "VALUE", TOOLTIP_INLAND_BONUS);
		}
		// Adds nothing on land, in lakes or without a port in reach, so it needs no test here.
		title += ShipSupplyLine(*this, player);
		if (const CMapSelection* selection = observer != nullptr ? observer->GetMapSelection() : nullptr)
			title += SelectionLine(*this, *selection, player);
	}
	// Has to come last, since the dominance mode may replace the whole title. Without an observer
	// the terrain lines are used.
	AddMapModeLines(*this, observer != nullptr ? observer->GetMapMode() : 0, player, title, tooltip.description);
	return tooltip;
}

void CProvince::OnMapClick(CMapSelection& selection)
{
	// Without a state that shows the game a click changes nothing more.
	CIdlerServices* observer = TooltipObserver();
	if (observer == nullptr)
		return;
	// A province without a template counts as passable, so it can still be selected.
	const bool passable = GetTemplate() == nullptr || !GetTemplate()->IsImpassable();
	// Only passable land opens the panel. A click on sea or wasteland empties the selection
	// instead.
	if (IsLand() && passable)
		observer->SelectProvince(this);
	else
		selection.Clear();
}

void CProvince::MoveTo(CProvince* province, bool modifierKey)
{
	(void)province;
	(void)modifierKey;
}
