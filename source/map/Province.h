// A province of the running game: who owns and controls it, its cores, culture, buildings and modifiers, and the
// block a saved game keeps of it.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "core/List.h"
#include "country/CountryTag.h"
#include "map/TooltipSource.h"
#include "military/UnitList.h"
#include "rules/Flags.h"
#include "rules/NamedModifier.h"
#include "rules/ProvinceModifier.h"
#include "rules/TimedModifier.h"
#include "rules/Variables.h"
#include "script/Persistent.h"
#include "script/WrittenSumCache.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CAIAgent;
class CArea;
class CBuilding;
class CColor;
class CCombat;
class CConstruction;
class CContinent;
class CBrigade;
class CCountry;
class CCulture;
class CHistoryEntry;
class CModifier;
class CPort;
class CProvinceTemplate;
class ProvinceHistory;
class CRegion;
class CSubUnitTypeCounts;
class CTerrain;
class CUnit;
enum EStaticModifier : int;

class CProvince : public CPersistent, public CModifierOwner, public CTooltipSource
{
public:
	// Static modifiers that a province scales before adding them to its sum, each copied into a slot of its own.
	enum EScaledModifier : int
	{
		SCALED_REVOLT_RISK,
		SCALED_PROVINCIAL_TAX_INCOME,
		SCALED_MANPOWER,
		SCALED_NATIONALISM,
		SCALED_OCCUPIED,
		SCALED_DEPOT_LEVEL,
		SCALED_FORT_LEVEL,
		SCALED_HARBOR_LEVEL,
		SCALED_FRIENDLY_REGIMENTS,
		NUM_SCALED_MODIFIERS
	};
	// Occupation counts at least one year and at most five.
	static constexpr int MIN_OCCUPATION_YEARS = 1;
	static constexpr int MAX_OCCUPATION_YEARS = 5;
	// Friendly armies count up to 20,000 men, each 4,000 men once.
	static constexpr int MAX_FRIENDLY_REGIMENT_STRENGTH = 20;
	static constexpr int MEN_PER_FRIENDLY_REGIMENT_FACTOR = 4;
	// Winter levels: none, mild, normal, severe.
	static constexpr int MAX_WINTER = 3;
	// Nationalism never rises above ten years.
	static constexpr int MAX_NATIONALISM = 10;
	// What the observer is asked to show again: the province, its fog of war, winter coming or going, the
	// winter level, everything.
	static constexpr int REFRESH_PROVINCE = 1;
	static constexpr int REFRESH_FOG_OF_WAR = 2;
	static constexpr int REFRESH_WINTER_ON_OFF = 8;
	static constexpr int REFRESH_WINTER_LEVEL = 16;
	static constexpr int REFRESH_ALL = 256;
	// A crossing through a sea zone: the land across it and the sea zone passed.
	struct SCrossing
	{
		int neighbour = 0;
		int through = 0;
		bool operator==(const SCrossing&) const = default;
	};
	// The share of one terrain type among the province's pixels.
	struct STerrainShare
	{
		int terrain = 0;
		CFixedPoint share;
		bool operator==(const STerrainShare&) const = default;
	};
	// The share of one kind of ground among the province's pixels: the terrain types of one category, or a type
	// of none; its terrain is the kind's first type.
	struct STerrainKindShare
	{
		const CTerrain* terrain = nullptr;
		CFixedPoint share;
	};

	// Takes the template of the same id from the map of the game when there is one.
	explicit CProvince(int id);
	CProvince(int id, CProvinceTemplate* provinceTemplate);
	~CProvince() override;
	CProvince(const CProvince&) = delete;
	CProvince& operator=(const CProvince&) = delete;

	// The province's block of a saved game: owner before controller, one key per building chain naming its
	// highest building.
	void WriteMembers(CScriptWriter& writer) const override;
	// One key of the block, in any order; a key that names nothing else is taken as a building name, so no word
	// stops the reading.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

	// Back to the state of a new game: no owner, no culture, no buildings, modifiers or cores, the names from the
	// localisation.
	void Reset();

	int GetId() const { return m_Id; }
	// The unchanging part of the province; null for a province made without a map.
	CProvinceTemplate* GetTemplate() const { return m_Template; }
	const CCountryTag& GetOwner() const { return m_Owner; }
	const CCountryTag& GetController() const { return m_Controller; }
	// The owner tag is valid.
	bool HasOwner() const { return m_Owner.IsValid(); }
	// A city (a colonised province) heads the group of provinces attached to it.
	// Land, or a province without a template (the placeholder): armies may stand there.
	bool IsLand() const;
	bool IsCity() const { return m_City; }
	// Somebody owns the province and it has a port.
	bool IsOwnedPort() const;
	// The sea zone that stands for the province at sea: its own id for a sea zone, its port's sea zone for land
	// with a port, 0 for land without one.
	int GetSeaAccessZone() const;
	// Both provinces reach the sea: sea zones, or land with a port.
	bool SharesSeaAccessWith(const CProvince& other) const;

	// Gives the province to the tag. The rebels never own, and a tag that names no country of the database is
	// refused. With keepLists the countries' lists of owned provinces follow (and timed modifiers end while a
	// game is played); with checkBuildings the buildings the new owner may not keep fall back down their chains.
	void SetOwner(const CCountryTag& tag, const CDate& date, bool withHistory, bool keepLists, bool checkBuildings);
	// Hands control to the tag, with the countries' lists, the blockade, the capital's prestige and the news of
	// dominance objectives. During a game an unowned province that is no city is never taken; outside one, a
	// real controller of an unowned province also becomes its owner.
	void SetController(const CCountryTag& tag, const CDate& date, bool withHistory);
	// The whole transfer of a peace or a cession: control, then ownership with its buildings, then the sum.
	void ChangeOwner(const CCountryTag& tag, const CDate& date, bool withHistory);
	// A siege or an entry won by the taker: who of the taker, its overlords, the controller and the owner holds
	// the province now; true when the controller changed.
	bool ResolveCapture(const CCountryTag& taker);
	// Neighbours of this city that are no cities, share its owner and hold no enemy of the owner go back under
	// the owner's control.
	void ReturnAdjacentControl();
	// The controller, or the first attacker of a siege with attackers.
	CCountryTag GetEffectiveController() const;
	// The controller, or the owner while the rebels control; its modifier rules tax and revolt risk.
	const CCountryTag& GetRuleCountry() const;
	// The summed modifier of that country; an empty one without a country.
	const CModifier& GetControllerModifier() const;
	// The controller, or its overlord when the controller is a vassal.
	CCountryTag GetControllerOrOverlord() const;
	// The colour of the dominance map for the local player: green for its land objectives, blue for its naval
	// ones, bright while it or a coalition partner holds them; white otherwise.
	CColor GetDominanceColour() const;
	// The colours of the map modes that colour provinces by their own rules, for the local player: fort levels,
	// plain grey, the city group's colour, diplomacy, income, manpower and revolt risk.
	CColor GetFortColour() const;
	CColor GetPlainColour() const;
	CColor GetCityGroupColour() const;
	CColor GetDiplomacyColour() const;
	CColor GetIncomeColour() const;
	CColor GetManpowerColour() const;
	CColor GetRevoltRiskColour() const;

	// The province as a map object: always selectable, takes no move orders. Its tooltip names it, its owner and
	// controller, and adds the lines of the selected units and of the state's map mode; a click on land opens its
	// panel through the state showing the game, a click on sea or wasteland empties the selection.
	int GetSourceType() const override { return SOURCE_PROVINCE; }
	bool IsSourceValid() const override { return true; }
	CTooltipInfo GetTooltip(int value) const override;
	void OnMapClick(CMapSelection& selection) override;
	void OnDeselected() override {}
	void MoveTo(CProvince* province, bool modifierKey) override;
	// The battle and siege icons over the province, clicked for the fight between the first and the second country:
	// the player's side picks the player's unit there. Never handled, so the click goes on.
	bool OnBattleIconClick(const CCountryTag& first, const CCountryTag& second);
	bool OnSiegeIconClick(const CCountryTag& first, const CCountryTag& second);
	// The tag's first unit in the battle, looked for on the named side first, becomes the selection; without a
	// battle the map centres on the province, which joins the selection.
	void SelectBattleUnit(const CCountryTag& tag, bool attackerSide);
	// The tag's first besieging unit joins the selection; for the defenders, or without a siege, the map centres on
	// the province, which joins the selection.
	void SelectSiegeUnit(const CCountryTag& tag, bool attackerSide);

	// The siege and the battle fought in the province; null when none.
	CCombat* GetSiege() const { return m_Siege; }
	bool HasSiege() const { return m_Siege != nullptr; }
	// A new siege (or null) may move the province between the effective controllers.
	void SetSiege(CCombat* siege);
	// The siege has ended.
	void EndSiege();
	CCombat* GetBattle() const { return m_Battle; }
	void SetBattle(CCombat* battle) { m_Battle = battle; }
	void ClearBattle() { m_Battle = nullptr; }
	bool HasBattleOfKind(int kind) const;

	// The continent the map gave the province; null when none.
	const CContinent* GetContinent() const { return m_Continent; }
	void SetContinent(const CContinent* continent) { m_Continent = continent; }
	// The regions the province belongs to, in the order the map assigned them.
	const std::vector<const CRegion*>& GetRegions() const { return m_Regions; }
	void AddRegion(const CRegion* region) { m_Regions.push_back(region); }

	// The template's name; empty without a template.
	const std::string& GetName() const override;
	// The city's own name ("PROV" + id + "_CITY"); empty when the localisation has none.
	const std::string& GetCityName() const { return m_CityName; }
	// The capital's name; empty when the province shows its own name instead.
	const std::string& GetCapital() const { return m_Capital; }
	void SetCapital(const std::string& name, bool withHistory);
	// The capital when it has one, else the province's name.
	const std::string& GetDisplayName() const;
	// Renames the province (its template).
	void SetName(const std::string& name, bool withHistory);

	// The countries with a core on the province, in the order the cores were added.
	const CList<CCountryTag>& GetCores() const { return m_Cores; }
	// A core with the tag's index is among the cores.
	bool IsCoreOf(const CCountryTag& tag) const;
	// The brigade templates the owner may recruit here, each once, in the order they were read; whether the owner
	// can afford or place one here is the country's to say.
	std::vector<const CBrigade*> GetRecruitableBrigades() const;
	// Appends the core and tells its country; a core already there is refused with an error line.
	void AddCore(const CCountryTag& tag, bool withHistory);
	// Takes the core away and tells its country; a core that is not there is refused with an error line.
	void RemoveCore(const CCountryTag& tag, bool withHistory);
	// Two countries exchange their tags: an owner, controller or core of either index takes the other tag.
	void SwapCountryTags(const CCountryTag& first, const CCountryTag& second);

	// Every army and navy standing in the province.
	CUnitList& GetUnits() { return m_Units; }
	const CUnitList& GetUnits() const { return m_Units; }
	// The same units with the local player's first.
	const CUnitList& GetDisplayUnits() const { return m_DisplayUnits; }
	// The country's first army here; with the filter, only an army that hides in the fortress counts.
	CUnit* GetUnitOf(const CCountryTag& tag, bool filter) const;
	// Adds the sub-units by type of every army here that GetUnitOf would count.
	void SumUnitsOf(const CCountryTag& tag, bool filter, CSubUnitTypeCounts& counts) const;
	// A unit comes or goes: a navy in a land province lies in its port; units at sea may change blockades.
	void AddUnit(CUnit* unit);
	void RemoveUnit(CUnit* unit);
	// The sea crossings of the template, in border order.
	const std::vector<SCrossing>& RebuildCrossings();

	// The port; null for a province without one.
	CPort* GetPort() const { return m_Port.get(); }
	// A new port for the province, in place of any it had.
	void CreatePort(int id);

	// The decisions the history says were taken here, in order.
	const std::vector<std::string>& GetHistoryDecisions() const { return m_HistoryDecisions; }
	void AddHistoryDecision(const std::string& name);
	void RemoveHistoryDecision(const std::string& name);

	// The terrain types of the province's pixels with their shares (1.000 is every pixel not of water), from
	// the smallest share up, or from the largest down; empty for sea.
	void GetTerrainShares(std::vector<STerrainShare>& shares, bool descending) const;
	// The kinds of ground of the province's pixels, each with its share counted from the pixels of all its types,
	// from the largest down; empty for sea.
	void GetTerrainKindShares(std::vector<STerrainKindShare>& shares) const;
	// What the province weighs in a peace: its value against the owner's whole, less for a long occupation.
	CFixedPoint GetPeaceValue() const;

	CFlags& GetFlags() { return m_Flags; }
	CVariables& GetVariables() { return m_Variables; }

	// The culture of the province's people; "noculture" when it has none.
	const CCulture* GetCulture() const { return m_Culture; }
	CFixedPoint GetBaseTax() const { return m_BaseTax; }
	CFixedPoint GetManpower() const { return m_Manpower; }
	CFixedPoint GetGarrison() const { return m_Garrison; }
	CFixedPoint GetStoredRevoltRisk() const { return m_RevoltRisk; }
	// Each stores a negative value as 0.
	void SetBaseTax(CFixedPoint value, bool withHistory);
	void SetManpower(CFixedPoint value, bool withHistory);
	void SetRevoltRisk(CFixedPoint value, bool withHistory);
	void SetCity(bool city, bool withHistory);
	void SetCulture(const CCulture* culture, bool withHistory);
	// Men a point of manpower stands for.
	static CFixedPoint GetManpowerFactor() { return CFixedPoint(60); }
	int GetSiegeResult() const { return m_SiegeResult; }
	int GetBreach() const { return m_Breach; }
	// The walls' damage that sieges accumulate and the province's upkeep mends.
	void SetSiegeResult(int result) { m_SiegeResult = result; }
	void SetBreach(int breach) { m_Breach = breach; }
	// 0 none, 1 mild, 2 normal, 3 severe; the displayed level is the one before the last weekly change.
	int GetWinter() const { return m_Winter; }
	int GetDisplayedWinter() const { return m_DisplayedWinter; }
	// The winter's static modifier as the last sum applied it; null without winter.
	const CNamedModifier* GetWinterModifier() const { return m_WinterModifier; }
	int GetNationalism() const { return m_Nationalism; }
	bool IsBlockaded() const { return m_Blockaded; }
	bool IsUnderFogOfWar() const { return m_FogOfWar; }
	bool IsDefecting() const { return m_Defection; }
	// The supply area the province belongs to; null outside a running game and for land nobody controls.
	CArea* GetArea() const { return m_Area; }
	// The computer player's agent or plan that holds the province for the owner; a claim by another country's
	// object (left from before the province changed hands) counts as none.
	CAIAgent* GetAIClaim() const;
	void SetAIClaim(CAIAgent* claim);
	void SetArea(CArea* area) { m_Area = area; }
	int GetSupply() const { return m_Supply; }
	void SetSupply(int supply) { m_Supply = supply; }
	void ConsumeSupply(int amount) { m_Supply -= amount; }
	// Adds years of nationalism, never above ten.
	void AddNationalism(int years);
	// The province and its template hide under the fog of war, or show.
	void SetFogOfWar(bool fog);
	const CDate& GetScorchedEnd() const { return m_ScorchedEnd; }
	bool IsScorched() const { return m_Scorched; }

	// The sum of everything that modifies the province, as the last UpdateModifiers built it.
	const CProvinceModifier& GetModifier() const { return m_Modifier; }
	// Whether the sum is the one a saved game held, which this game has not rebuilt yet.
	bool IsModifierFromSave() const { return m_ModifierFromSave; }
	const CNamedModifier& GetScaledModifier(EScaledModifier slot) const { return m_ScaledModifiers[slot]; }
	// Rebuilds the sum: terrain, buildings, culture, core, geography, control, occupation, winter, roads and
	// development, tax, levels, manpower, city and capital, nationalism, the timed modifiers (dropping those that
	// have expired, with news for the local player who owns the province) and revolt risk. Nothing while a saved
	// game is read: its load takes the saved sum or rebuilds it at the end.
	void UpdateModifiers();

	// The timed modifiers in the order they were given.
	const std::vector<CTimedModifier>& GetTimedModifiers() const { return m_TimedModifiers; }
	// A timed modifier holds that modifier.
	bool HasModifier(const CNamedModifier& modifier) const;
	// The named modifier for the days from now; a negative number of days gives one that never expires. A name
	// the modifier database does not hold is refused with an error line.
	void AddProvinceModifier(const std::string& name, int days);
	// Every timed entry of the modifier goes; the others keep their order.
	void RemoveProvinceModifier(const CNamedModifier& modifier);
	// Scorched earth for the define's number of months from now.
	void ApplyScorchedEarth();

	// One building per slot: the highest of its chain, the placeholder where the slot is empty.
	const std::vector<const CBuilding*>& GetBuildings() const { return m_Buildings; }
	// The building in a slot; the placeholder for a slot the province does not have.
	const CBuilding* GetBuildingInSlot(int slot) const;
	// The building or a higher one of its chain stands in the province.
	bool HasBuilding(const CBuilding& building) const;
	// Adds the building with every building below it that is missing, counting each for the owner. With
	// history the sum is rebuilt.
	void AddBuilding(const CBuilding* building, bool withHistory);
	// Takes the building away when it is the highest of its slot, leaving the one below.
	void RemoveBuilding(const CBuilding* building, bool withHistory);

	// The buildings being raised and the brigades being recruited here, in the order they were ordered.
	const std::vector<std::unique_ptr<CConstruction>>& GetConstructions() const { return m_Constructions; }
	// The item joins the queue: it takes this province and starts.
	void AddConstruction(std::unique_ptr<CConstruction> item);
	// Takes the item out of the queue and deletes it; a building no longer counts as under construction.
	void RemoveConstruction(const CConstruction* item);
	// The whole queue goes, as when the province is taken.
	void ClearConstructions();
	// A building is being raised here.
	bool IsConstructingBuilding() const;
	// The day's work on the queue: buildings advance together, regiments one after another, and what has
	// come to its end is completed and removed.
	void UpdateConstructions();

	// The day's supply of a province in a supply area: what it makes joins the area's pool and its stock, and the
	// stock hands over its share of what the area's units drew, and what lies above its capacity.
	void ProduceSupplyDaily();
	// The stock pays the share, or what lies above its capacity when that is more, towards the supply its area's
	// units drew; what is left stays within the capacity.
	void HandOverSupply(int share);
	// Once a day, in province order: the weekly rebuild of the sum, the end of scorched earth, and an unowned
	// province that is no city loses its controller.
	void DailyUpdate();

	// Whole levels of the summed modifier.
	int GetFortLevel() const;
	int GetDepotLevel() const;
	int GetHarborLevel() const;
	int GetMaxAttrition() const;
	// The static modifiers of the transport and development levels; null when the data lacks them.
	const CNamedModifier* GetTransportModifier() const;
	const CNamedModifier* GetDevelopmentModifier() const;
	// The levels named for the player.
	std::string GetTransportLevelText() const;
	std::string GetDevelopmentLevelText() const;
	std::string GetMaxAttritionText() const;
	// The explanations of the province panel's values, line by line: the supply the province makes, its supply
	// limit for the country and the rule that sets it, its revolt risk with the likely rebels and nationalism, and
	// its tax.
	std::string GetSupplyProductionTooltip() const;
	std::string GetSupplyLimitTooltip(const CCountryTag& country) const;
	std::string GetRevoltTooltip() const;
	std::string GetTaxTooltip() const;
	// The level of the province's building in the building's slot; 0 when either is no building.
	int GetBuildingLevelInSlot(const CBuilding& building) const;

	// Distances between the centres, by sea, and a rough one: the squared distance divided by 144.
	CFixedPoint GetDistance(int province) const;
	CFixedPoint GetDistanceTo(const CProvince& province) const;
	CFixedPoint GetNavalDistance(int province) const;
	int GetRoughDistance(int province) const;
	int GetRoughDistance(const CProvince& province) const;

	// Base tax and its tax income with the local and the rule country's tax modifiers, never below 0.
	CFixedPoint GetTaxIncome() const;
	// Men from the manpower and the local manpower, with the owner's and the local modifiers; never below 0.
	CFixedPoint GetTotalManpower() const;
	// The naval dominant country's fee from a port: a quarter of the base tax.
	CFixedPoint GetHarbourFee() const;
	// Stored revolt risk with the rule country's and the local additions.
	CFixedPoint GetRawRevoltRisk() const;
	// The raw revolt risk, never below the local minimum nor below 0.
	CFixedPoint GetRevoltRisk() const;
	// How many regiments of the country the province feeds: at home, with friends, under its own control, or abroad.
	CFixedPoint GetSupplyLimit(const CCountryTag& country, bool home) const;
	CFixedPoint GetHomeSupplyLimit() const;
	// Supply the province makes a day; none under siege.
	CFixedPoint GetSupplyProduction() const;
	CFixedPoint GetSupplyCapacity() const;
	// The daily share of the country's ships repaired in the province's port.
	CFixedPoint GetShipRepairRate(const CCountryTag& country) const;
	// The attrition the country's troops suffer here; winter strikes only the owner's enemies.
	CFixedPoint GetAttrition(const CCountryTag& country) const;
	// What the province is worth: forts, tax, roads, development and men, doubled for a capital; 0 for no
	// city, 1 without an owner.
	int GetValue() const;
	// The value, doubled for a country with a core.
	CFixedPoint GetValueFor(const CCountryTag& tag) const;
	// The value as a percentage of a total; 1 when the total is not above 0.
	CFixedPoint GetValueShare(int total) const;
	// The years of nationalism that scale the nationalism modifier.
	int GetNationalismYears() const;

	// The garrison is kept within 0 and the fort level's garrison; filled, it holds that garrison.
	void SetGarrison(CFixedPoint garrison);
	void FillGarrison();
	// Garrison against its limit; 1 without a fort.
	CFixedPoint GetGarrisonRatio() const;
	// The tag controls the province and its garrison is at most half full.
	bool IsGarrisonAtMostHalf(const CCountryTag& tag) const;

	// The province history: since when the tag owns or controls the province, the last change of either, the
	// owners it had, searched from the newest entry back; the null date or "---" when the history has none.
	CDate GetOwnerSince(const CCountryTag& tag) const;
	// The province's own history root: the blocks the history database handed over when the game started, and
	// the changes recorded since, each at its date.
	ProvinceHistory& GetHistory() { return *m_History; }
	const ProvinceHistory& GetHistory() const { return *m_History; }
	// Records a change the game made: the entry goes into a new date block of that date.
	void AddHistoryEntry(CHistoryEntry* entry, const CDate& date);
	CDate GetControllerSince(const CCountryTag& tag) const;
	CDate GetLastOwnerChangeDate() const;
	CDate GetLastControllerChangeDate() const;
	CCountryTag GetHistoryOwner(int n) const;
	int CountHistoryOwners() const;

	// Tests over the neighbours, impassable borders left out.
	bool BordersCountry(const CCountryTag& tag) const;
	bool HasNeighbourControlledBy(const CCountryTag& tag) const;
	// A neighbour's controller is at war with the tag (rebels with everybody).
	bool HasHostileNeighbour(const CCountryTag& tag) const;
	// A land neighbour, or within depth further steps of land, is controlled by a country the tag may not cross.
	bool HasUnfriendlyLandNeighbour(const CCountryTag& tag, int depth) const;
	// A neighbour has a real owner whose country gives the tag access.
	bool HasNeighbourOwnedWithLink(const CCountryTag& tag) const;

	// The weekly spread of winter from the month, the province's strength and its neighbours, drawing from the
	// synchronised random stream: provinces must be visited in the same order on every machine.
	void UpdateWinter();
	// One level more, never above the climate; one level less.
	void RaiseWinter();
	void LowerWinter();

	// The port is blockaded while hostile ships lie in its sea zone.
	void RecomputeBlockade();
	// For a sea zone: every neighbouring province recomputes its blockade.
	void RecomputeNeighbourBlockades() const;
	// Every province the country owns recomputes its blockade.
	static void RecomputeOwnedBlockades(const CCountryTag& tag);
	// Once a month: the garrison grows and the walls mend while no siege runs, nationalism fades in January,
	// blockading ships take their loot and the revolt risk falls.
	void MonthlyUpdate();

private:
	// The land pixels of the province counted by terrain type index (0 to 255), and their total.
	std::int64_t CountTerrainPixels(std::vector<std::int64_t>& pixels) const;
	// The owner's country, null for no owner.
	CCountry* GetOwnerCountry() const;
	void ChangeBuildingCounts(CCountry& country, bool add) const;
	// Sets the bits of the cores again from the list.
	void RebuildCoreBits();
	// The buildings the new owner may not keep fall back to the highest level it may.
	void CheckBuildingsAfterConquest();
	// The dated entry of the province history for the kind of change; the history is not kept yet.
	void RecordHistory(int keyword, const std::string& value, const CDate& date);
	// The news of a dominance objective taken or lost with a change of control.
	void PostDominanceNews(const CCountryTag& taker, const CCountryTag& giver) const;
	void PostDominanceMessage(const char* type, const CCountry& decider, const CCountryTag& taker,
		const CCountryTag& giver) const;
	// While the province is a city held by its owner, and no siege runs: the neighbours come back.
	void ReturnControlDaily();
	// A unit that may blockade the province: out of combat, with ships, at war with the controller.
	bool MayBlockade(const CUnit& unit) const;
	// The units of the port's sea zone; null without a port.
	const CUnitList* GetPortSeaUnits() const;
	void UpdateGarrisonAndWalls();
	void UpdateNationalism();
	void TakeBlockadeLoot();
	CFixedPoint GetGarrisonLimit() const;
	// The neighbours' game provinces, impassable borders left out.
	template <class Test>
	bool AnyNeighbour(Test test) const;
	void SetBuildingInSlot(const CBuilding* building);

	void ReadTag(CScriptReader& reader, int keyword);
	void ReadBuilding(CScriptReader& reader);
	void ReadTimedModifier(CScriptReader& reader);
	void ReadConstruction(CScriptReader& reader, int keyword);
	// The owner no longer counts the building item as under construction.
	void UncountConstruction(const CConstruction& item) const;
	// The queue follows a new owner: recruits are his, buildings count for him.
	void HandOverConstructions(const CCountryTag& oldOwner);
	void WriteBuildings(CScriptWriter& writer) const;
	// The history, or for the checksum the sum kept from the last time while its entries stay the same.
	void WriteHistory(CScriptWriter& writer) const;

	void AddStatic(EStaticModifier role);
	// Copies the static modifier into its slot, scales it and adds it; nothing when the data lacks it.
	void AddScaled(EScaledModifier slot, EStaticModifier role, CFixedPoint factor);
	// A level from the sum so far scales its static modifier; below 1 the slot is emptied.
	void AddLevel(EScaledModifier slot, EStaticModifier role, int key);
	void AddCultureModifier();
	void AddGeographyModifiers();
	void AddOccupationModifier();
	void AddWinterModifier();
	void AddFriendlyRegimentsModifier();
	void AddNationalDefenseModifier();
	void AddTimedModifiers();
	void PostExpiryMessage(const CTimedModifier& expired) const;

	CProvinceTemplate* m_Template = nullptr;
	int m_Id = 0;
	CCountryTag m_Owner;
	CCountryTag m_Controller;
	CFlags m_Flags;
	CVariables m_Variables;
	CProvinceModifier m_Modifier;
	// The summed modifier as the state's checksum last summed it.
	mutable CWrittenSumCache m_ModifierSum;
	mutable CWrittenSumCache m_HistorySum;
	bool m_ModifierFromSave = false;
	CNamedModifier m_ScaledModifiers[NUM_SCALED_MODIFIERS];
	std::vector<CTimedModifier> m_TimedModifiers;
	CDate m_ScorchedEnd = CDate::InitNull();
	bool m_Scorched = false;
	CUnitList m_Units;
	CUnitList m_DisplayUnits;
	std::unique_ptr<CPort> m_Port;
	std::vector<SCrossing> m_Crossings;
	std::vector<std::string> m_HistoryDecisions;
	std::vector<std::unique_ptr<CConstruction>> m_Constructions;
	CCombat* m_Siege = nullptr;
	CCombat* m_Battle = nullptr;
	std::string m_Capital;
	std::string m_CityName;
	std::vector<const CBuilding*> m_Buildings;
	CFixedPoint m_Manpower;
	CFixedPoint m_BaseTax;
	bool m_City = false;
	CFixedPoint m_Garrison;
	int m_SiegeResult = 0;
	int m_Breach = 0;
	CFixedPoint m_RevoltRisk;
	const CCulture* m_Culture = nullptr;
	CList<CCountryTag> m_Cores;
	// One bit for each core, at its index modulo 64: a clear bit tells that a country has no core here without
	// walking the list. Set again from the list at every change of the cores.
	std::uint64_t m_CoreBits = 0;
	std::unique_ptr<ProvinceHistory> m_History;
	const CContinent* m_Continent = nullptr;
	std::vector<const CRegion*> m_Regions;
	int m_Winter = 0;
	int m_DisplayedWinter = 0;
	const CNamedModifier* m_WinterModifier = nullptr;
	int m_Nationalism = 0;
	bool m_Blockaded = false;
	bool m_FogOfWar = false;
	bool m_Defection = false;
	CAIAgent* m_AIClaim = nullptr;
	CCountryTag m_AIClaimCountry;
	int m_Supply = 0;
	CArea* m_Area = nullptr;
};
