// A province of the running game: who owns and controls it, its cores, culture, buildings and modifiers, and the
// block a saved game keeps of it.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "core/List.h"
#include "country/CountryTag.h"
#include "military/UnitList.h"
#include "rules/Flags.h"
#include "rules/ModifierDatabase.h"
#include "rules/NamedModifier.h"
#include "rules/ProvinceModifier.h"
#include "rules/TimedModifier.h"
#include "rules/Variables.h"
#include "script/Persistent.h"

#include <string>
#include <vector>

class CBuilding;
class CCombat;
class CContinent;
class CCountry;
class CCulture;
class CProvinceTemplate;
class CRegion;

class CProvince : public CPersistent, public CModifierOwner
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
		NUM_SCALED_MODIFIERS
	};
	// Occupation counts at least one year and at most five.
	static constexpr int MIN_OCCUPATION_YEARS = 1;
	static constexpr int MAX_OCCUPATION_YEARS = 5;

	// Takes the template of the same id from the map of the game when there is one.
	explicit CProvince(int id);
	CProvince(int id, CProvinceTemplate* provinceTemplate);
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
	void SetOwner(const CCountryTag& owner) { m_Owner = owner; }
	void SetController(const CCountryTag& controller) { m_Controller = controller; }
	// The owner tag is valid.
	bool HasOwner() const { return m_Owner.IsValid(); }
	// A city (a colonised province) heads the group of provinces attached to it.
	bool IsCity() const { return m_City; }
	void SetCity(bool city) { m_City = city; }
	// Somebody owns the province and it has a port.
	bool IsOwnedPort() const;

	// The continent the map gave the province; null when none.
	const CContinent* GetContinent() const { return m_Continent; }
	void SetContinent(const CContinent* continent) { m_Continent = continent; }
	// The regions the province belongs to, in the order the map assigned them.
	const std::vector<const CRegion*>& GetRegions() const { return m_Regions; }
	void AddRegion(const CRegion* region) { m_Regions.push_back(region); }

	// The template's name; empty without a template.
	const std::string& GetName() const override;
	// The name of the province's city.
	const std::string& GetCityName() const { return m_CityName; }
	// The capital's name; empty when the province shows its own name instead.
	const std::string& GetCapital() const { return m_Capital; }

	// The countries with a core on the province, in the order the cores were added.
	CList<CCountryTag>& GetCores() { return m_Cores; }
	const CList<CCountryTag>& GetCores() const { return m_Cores; }
	// A core with the tag's index is among the cores.
	bool IsCoreOf(const CCountryTag& tag) const;
	// Appends the core and tells its country; a core already there is refused with an error line.
	void AddCore(const CCountryTag& tag);

	// Every army and navy standing in the province.
	CUnitList& GetUnits() { return m_Units; }
	const CUnitList& GetUnits() const { return m_Units; }
	// The battle fought in the province, or null.
	CCombat* GetBattle() const { return m_Battle; }
	void SetBattle(CCombat* battle) { m_Battle = battle; }
	void ClearBattle() { m_Battle = nullptr; }
	// The siege of the province, or null.
	CCombat* GetSiege() const { return m_Siege; }
	bool HasSiege() const { return m_Siege != nullptr; }
	void SetSiege(CCombat* siege) { m_Siege = siege; }

	CFlags& GetFlags() { return m_Flags; }
	CVariables& GetVariables() { return m_Variables; }

	// The culture of the province's people; "noculture" when it has none.
	const CCulture* GetCulture() const { return m_Culture; }
	CFixedPoint GetBaseTax() const { return m_BaseTax; }
	CFixedPoint GetManpower() const { return m_Manpower; }
	CFixedPoint GetGarrison() const { return m_Garrison; }
	CFixedPoint GetStoredRevoltRisk() const { return m_RevoltRisk; }
	int GetSiegeResult() const { return m_SiegeResult; }
	int GetBreach() const { return m_Breach; }
	// 0 none, 1 mild, 2 normal, 3 severe; the displayed level is the one before the last weekly change.
	int GetWinter() const { return m_Winter; }
	int GetDisplayedWinter() const { return m_DisplayedWinter; }
	// The winter's static modifier as the last sum applied it; null without winter.
	const CNamedModifier* GetWinterModifier() const { return m_WinterModifier; }
	int GetNationalism() const { return m_Nationalism; }
	bool IsBlockaded() const { return m_Blockaded; }
	bool IsUnderFogOfWar() const { return m_FogOfWar; }
	bool IsDefecting() const { return m_Defection; }
	int GetSupply() const { return m_Supply; }
	const CDate& GetScorchedEnd() const { return m_ScorchedEnd; }
	bool IsScorched() const { return m_Scorched; }

	// The sum of everything that modifies the province, as the last UpdateModifiers built it.
	const CProvinceModifier& GetModifier() const { return m_Modifier; }
	const CNamedModifier& GetScaledModifier(EScaledModifier slot) const { return m_ScaledModifiers[slot]; }
	// The whole part of the province's "harbor_level".
	int GetHarborLevel() const;
	// Whole levels of the summed modifier: the fort and the most attrition troops suffer here, in percent.
	int GetFortLevel() const;
	int GetMaxAttrition() const;
	// How many regiments of the country the province feeds: at home, with friends, under its own control, or abroad.
	CFixedPoint GetSupplyLimit(const CCountryTag& country, bool home) const;
	// The daily share of the country's ships repaired in the province's port or its waters.
	CFixedPoint GetShipRepairRate(const CCountryTag& country) const;
	// The attrition the country's troops suffer here; winter strikes only the owner's enemies.
	CFixedPoint GetAttrition(const CCountryTag& country) const;
	// A neighbour (across any border but an impassable one) is controlled by the tag's country.
	bool HasNeighbourControlledBy(const CCountryTag& tag) const;
	// (Base tax + "tax_income") x (1 + "local_tax_modifier" + the rule country's "global_tax_modifier"), the
	// factor never below 0.
	CFixedPoint GetTaxIncome() const;
	// (1000 x "local_manpower" + 60 x the manpower) x (1 + "local_manpower_modifier" + the owner's
	// "global_manpower_modifier"), the factor and the result never below 0.
	CFixedPoint GetTotalManpower() const;

	// Rebuilds the sum: terrain, buildings, culture, core, geography, control, occupation, winter, roads and
	// development, tax, levels, manpower, city and capital, nationalism, the timed modifiers (dropping those that
	// have expired, with news for the local player who owns the province) and revolt risk.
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

	// Once a day, in province order: the weekly rebuild of the sum, the end of scorched earth, and an unowned
	// province that is no city loses its controller.
	void DailyUpdate();

	// The country whose rules apply in the province: the controller, or the owner while rebels control it.
	const CCountryTag& GetRuleCountry() const;
	// The revolt risk the province has now: stored, the rule country's when a country controls the province, and
	// local; never below the local minimum nor below 0.
	CFixedPoint GetRevoltRisk() const;
	// The years of nationalism that scale the nationalism modifier.
	int GetNationalismYears() const;
	// The date since which the tag controls the province; the null date while no history dates it.
	CDate GetControllerSince(const CCountryTag& tag) const;
	// A neighbour (across any border but an impassable one) has a real owner whose country gives the tag access.
	bool HasNeighbourOwnedWithLink(const CCountryTag& tag) const;

private:
	// The owner's country, null for no owner.
	CCountry* GetOwnerCountry() const;
	// Takes the province for the owner with its buildings, and the control of a province nobody controls.
	void TakeOwner(const CCountryTag& tag);
	void ChangeBuildingCounts(CCountry& country, bool add) const;
	void SetBuildingInSlot(const CBuilding* building);

	void ReadTag(CScriptReader& reader, int keyword);
	void ReadBuilding(CScriptReader& reader);
	void ReadTimedModifier(CScriptReader& reader);
	void WriteBuildings(CScriptWriter& writer) const;

	void AddStatic(EStaticModifier role);
	// Copies the static modifier into its slot, scales it and adds it; nothing when the data lacks it.
	void AddScaled(EScaledModifier slot, EStaticModifier role, CFixedPoint factor);
	// A level from the sum so far scales its static modifier; below 1 the slot is emptied.
	void AddLevel(EScaledModifier slot, EStaticModifier role, int key);
	void AddCultureModifier();
	void AddGeographyModifiers();
	void AddOccupationModifier();
	void AddWinterModifier();
	void AddTimedModifiers();
	void PostExpiryMessage(const CTimedModifier& expired) const;

	CProvinceTemplate* m_Template = nullptr;
	int m_Id = 0;
	CCountryTag m_Owner;
	CCountryTag m_Controller;
	CFlags m_Flags;
	CVariables m_Variables;
	CProvinceModifier m_Modifier;
	CNamedModifier m_ScaledModifiers[NUM_SCALED_MODIFIERS];
	std::vector<CTimedModifier> m_TimedModifiers;
	CDate m_ScorchedEnd = CDate::InitNull();
	bool m_Scorched = false;
	CUnitList m_Units;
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
	const CContinent* m_Continent = nullptr;
	std::vector<const CRegion*> m_Regions;
	int m_Winter = 0;
	int m_DisplayedWinter = 0;
	const CNamedModifier* m_WinterModifier = nullptr;
	int m_Nationalism = 0;
	bool m_Blockaded = false;
	bool m_FogOfWar = false;
	bool m_Defection = false;
	int m_Supply = 0;
	CCombat* m_Battle = nullptr;
	CCombat* m_Siege = nullptr;
};
