/*
 * Maps a keyword's token number to the trigger class that handles it. A constant table pairs each
 * keyword with the shape of its value and a function that creates the trigger; the first lookup
 * turns the table into an array indexed by token number, and later lookups cost one range check
 * and one array read. CTrigger::HandleToken asks here first, compares the entry's shape with what
 * the reader found and calls the create function itself, so a lookup creates no trigger. A new
 * keyword trigger needs its header included above and one row in the table.
 */
#include "triggers/TriggerKeywords.h"

#include "script/Keywords.h"
#include "script/Token.h"
#include "triggers/AITrigger.h"
#include "triggers/AcceptedCultureTrigger.h"
#include "triggers/AdmiralTrigger.h"
#include "triggers/AllianceWithTrigger.h"
#include "triggers/AlwaysTrigger.h"
#include "triggers/AndTrigger.h"
#include "triggers/AnyAllyTrigger.h"
#include "triggers/AnyCoreProvinceTrigger.h"
#include "triggers/AnyCoreTrigger.h"
#include "triggers/AnyCountryTrigger.h"
#include "triggers/AnyKnownCountryTrigger.h"
#include "triggers/AnyNeighborCountryTrigger.h"
#include "triggers/AnyNeighborProvinceTrigger.h"
#include "triggers/AnyOwnedProvinceTrigger.h"
#include "triggers/ArmyTrigger.h"
#include "triggers/ArtilleryFractionTrigger.h"
#include "triggers/BaseTaxTrigger.h"
#include "triggers/BattleRoundsTrigger.h"
#include "triggers/BlockadeTrigger.h"
#include "triggers/BorderFrictionClaimTrigger.h"
#include "triggers/CanCreateVassalsTrigger.h"
#include "triggers/CanSpawnRebelsTrigger.h"
#include "triggers/CapitalTrigger.h"
#include "triggers/CheckVariableTrigger.h"
#include "triggers/CityTrigger.h"
#include "triggers/CombatTerrainTrigger.h"
#include "triggers/ContinentTrigger.h"
#include "triggers/ControlledByTrigger.h"
#include "triggers/ControlsTrigger.h"
#include "triggers/CoreClaimTrigger.h"
#include "triggers/CorePercentageTrigger.h"
#include "triggers/CultureGroupClaimTrigger.h"
#include "triggers/CultureGroupTrigger.h"
#include "triggers/CultureTrigger.h"
#include "triggers/DayTrigger.h"
#include "triggers/DefectionTrigger.h"
#include "triggers/DefensiveTrigger.h"
#include "triggers/DiplomatsTrigger.h"
#include "triggers/EmptyTrigger.h"
#include "triggers/ExistsTrigger.h"
#include "triggers/FemaleTrigger.h"
#include "triggers/FlankTrigger.h"
#include "triggers/GalleysInProvinceTrigger.h"
#include "triggers/GarrisonTrigger.h"
#include "triggers/GeneralTrigger.h"
#include "triggers/GovernmentTrigger.h"
#include "triggers/HadCountryFlagTrigger.h"
#include "triggers/HadGlobalFlagTrigger.h"
#include "triggers/HadProvinceFlagTrigger.h"
#include "triggers/HasBuildingTrigger.h"
#include "triggers/HasCountryFlagTrigger.h"
#include "triggers/HasCountryModifierTrigger.h"
#include "triggers/HasEmptyAdjacentProvinceTrigger.h"
#include "triggers/HasGlobalFlagTrigger.h"
#include "triggers/HasLeaderTrigger.h"
#include "triggers/HasOwnerCultureTrigger.h"
#include "triggers/HasProvinceFlagTrigger.h"
#include "triggers/HasProvinceModifierTrigger.h"
#include "triggers/HasRulerTrigger.h"
#include "triggers/HasSiegeTrigger.h"
#include "triggers/HasTraitTrigger.h"
#include "triggers/IdeaPointsTrigger.h"
#include "triggers/IdeaTrigger.h"
#include "triggers/InfantryInProvinceTrigger.h"
#include "triggers/IsBankruptTrigger.h"
#include "triggers/IsBlockadedTrigger.h"
#include "triggers/IsCapitalTrigger.h"
#include "triggers/IsCoreTrigger.h"
#include "triggers/IsFlankingTrigger.h"
#include "triggers/IsLandDominantTrigger.h"
#include "triggers/IsMonarchLeaderTrigger.h"
#include "triggers/IsNavalDominantTrigger.h"
#include "triggers/IsPossibleVassalTrigger.h"
#include "triggers/IsRetreatingTrigger.h"
#include "triggers/IsRivalTrigger.h"
#include "triggers/IsSubjectTrigger.h"
#include "triggers/IsThreatTrigger.h"
#include "triggers/IsWastelandTrigger.h"
#include "triggers/LandDominanceTrigger.h"
#include "triggers/LandMoraleTrigger.h"
#include "triggers/LikelyRebelsTrigger.h"
#include "triggers/ManeuverTrigger.h"
#include "triggers/ManpowerPercentageTrigger.h"
#include "triggers/ManpowerTrigger.h"
#include "triggers/MaxManpowerGreaterThanTrigger.h"
#include "triggers/MaxManpowerTrigger.h"
#include "triggers/MonarchADMTrigger.h"
#include "triggers/MonarchDIPTrigger.h"
#include "triggers/MonarchMILTrigger.h"
#include "triggers/MonthTrigger.h"
#include "triggers/MonthlyIncomeTrigger.h"
#include "triggers/NationalismTrigger.h"
#include "triggers/NavalDominanceTrigger.h"
#include "triggers/NavalMoraleTrigger.h"
#include "triggers/NavyTrigger.h"
#include "triggers/NeighbourTrigger.h"
#include "triggers/NotTrigger.h"
#include "triggers/NumOfAlliesTrigger.h"
#include "triggers/NumOfCitiesTrigger.h"
#include "triggers/NumOfPortsTrigger.h"
#include "triggers/NumOfRevoltsTrigger.h"
#include "triggers/NumOfVassalsTrigger.h"
#include "triggers/NumberOfLoansTrigger.h"
#include "triggers/OffensiveTrigger.h"
#include "triggers/OrTrigger.h"
#include "triggers/OverlordOfTrigger.h"
#include "triggers/OwnedByTrigger.h"
#include "triggers/OwnsTrigger.h"
#include "triggers/PhaseTrigger.h"
#include "triggers/PortTrigger.h"
#include "triggers/PrestigeTrigger.h"
#include "triggers/PreviousOwnerTrigger.h"
#include "triggers/PrimaryCultureTrigger.h"
#include "triggers/ProvinceIdTrigger.h"
#include "triggers/PureRevoltRiskTrigger.h"
#include "triggers/RangeTrigger.h"
#include "triggers/RegionTrigger.h"
#include "triggers/RelationTrigger.h"
#include "triggers/RemoveFowTrigger.h"
#include "triggers/RevoltPercentageTrigger.h"
#include "triggers/RevoltRiskTrigger.h"
#include "triggers/RivalCountriesTrigger.h"
#include "triggers/StartDateTrigger.h"
#include "triggers/TagTrigger.h"
#include "triggers/TempClaimTrigger.h"
#include "triggers/TerrainTrigger.h"
#include "triggers/ThreatCountriesTrigger.h"
#include "triggers/TotalIdeasTrigger.h"
#include "triggers/TotalNumOfPortsTrigger.h"
#include "triggers/TreasuryTrigger.h"
#include "triggers/TruceWithTrigger.h"
#include "triggers/UnitHasLeaderTrigger.h"
#include "triggers/UnitInBattleTrigger.h"
#include "triggers/UnitInSiegeTrigger.h"
#include "triggers/UnitsInProvinceTrigger.h"
#include "triggers/VassalOfTrigger.h"
#include "triggers/WarExhaustionTrigger.h"
#include "triggers/WarScoreTrigger.h"
#include "triggers/WarSubsidyTrigger.h"
#include "triggers/WarTrigger.h"
#include "triggers/WarWithTrigger.h"
#include "triggers/YearTrigger.h"
#include "triggers/YearsOfIncomeTrigger.h"

#include <array>

namespace
{
// Gives each class in the table a creating function of one common type, without arguments and
// returning CTrigger*, so that the rows can name it. T must derive from CTrigger, be constructible
// without arguments and override the pure virtual methods, or its row does not compile. A class
// whose constructor needs something found from the key does not fit: CScopeTrigger takes a
// selector and CBuildingCountTrigger a building, which is why CTrigger creates those in its own
// Try methods.
template <class T>
CTrigger* CreateTrigger()
{
	// The new trigger holds only what its default constructor sets until ReadValue or Read fills
	// it. Ownership passes to the caller with the raw pointer: CTrigger::HandleToken hands it to
	// AddChild straight away, and the parent's destructor deletes it. Each call gives a separate
	// object, so two "treasury" statements in one block become two children with their own values.
	return new T();
}

// Dispatch is by token number: every keyword here is one of the built-in keywords.
const STriggerKeyword kTriggerKeywords[] = {
	{KEYWORD_AND, TAKES_BLOCK, CreateTrigger<CAndTrigger>},
	{KEYWORD_OR, TAKES_BLOCK, CreateTrigger<COrTrigger>},
	{KEYWORD_NOT, TAKES_BLOCK, CreateTrigger<CNotTrigger>},
	{KEYWORD_ALWAYS, TAKES_VALUE, CreateTrigger<CAlwaysTrigger>},
	{KEYWORD_ANY_NEIGHBOR_PROVINCE, TAKES_BLOCK, CreateTrigger<CAnyNeighborProvinceTrigger>},
	{KEYWORD_ANY_OWNED_PROVINCE, TAKES_BLOCK, CreateTrigger<CAnyOwnedProvinceTrigger>},
	{KEYWORD_ANY_CORE_PROVINCE, TAKES_BLOCK, CreateTrigger<CAnyCoreProvinceTrigger>},
	{KEYWORD_ANY_NEIGHBOR_COUNTRY, TAKES_BLOCK, CreateTrigger<CAnyNeighborCountryTrigger>},
	{KEYWORD_RIVAL_COUNTRIES, TAKES_BLOCK, CreateTrigger<CRivalCountriesTrigger>},
	{KEYWORD_THREAT_COUNTRIES, TAKES_BLOCK, CreateTrigger<CThreatCountriesTrigger>},
	{KEYWORD_ANY_KNOWN_COUNTRY, TAKES_BLOCK, CreateTrigger<CAnyKnownCountryTrigger>},
	{KEYWORD_ANY_COUNTRY, TAKES_BLOCK, CreateTrigger<CAnyCountryTrigger>},
	{KEYWORD_ANY_ALLY, TAKES_BLOCK, CreateTrigger<CAnyAllyTrigger>},
	{KEYWORD_ANY_CORE, TAKES_BLOCK, CreateTrigger<CAnyCoreTrigger>},
	{KEYWORD_YEAR, TAKES_VALUE, CreateTrigger<CYearTrigger>},
	{KEYWORD_MONTH, TAKES_VALUE, CreateTrigger<CMonthTrigger>},
	{KEYWORD_DAY, TAKES_VALUE, CreateTrigger<CDayTrigger>},
	{KEYWORD_START_DATE, TAKES_VALUE, CreateTrigger<CStartDateTrigger>},
	{KEYWORD_TREASURY, TAKES_VALUE, CreateTrigger<CTreasuryTrigger>},
	{KEYWORD_YEARS_OF_INCOME, TAKES_VALUE, CreateTrigger<CYearsOfIncomeTrigger>},
	{KEYWORD_PRESTIGE, TAKES_VALUE, CreateTrigger<CPrestigeTrigger>},
	{KEYWORD_MONTHLY_INCOME, TAKES_VALUE, CreateTrigger<CMonthlyIncomeTrigger>},
	{KEYWORD_NUMBER_OF_LOANS, TAKES_VALUE, CreateTrigger<CNumberOfLoansTrigger>},
	{KEYWORD_IS_BANKRUPT, TAKES_VALUE, CreateTrigger<CIsBankruptTrigger>},
	{KEYWORD_GOVERNMENT, TAKES_VALUE, CreateTrigger<CGovernmentTrigger>},
	{KEYWORD_IDEA, TAKES_VALUE, CreateTrigger<CIdeaTrigger>},
	{KEYWORD_TOTAL_IDEAS, TAKES_VALUE, CreateTrigger<CTotalIdeasTrigger>},
	{KEYWORD_IDEA_POINTS, TAKES_VALUE, CreateTrigger<CIdeaPointsTrigger>},
	{KEYWORD_ADM, TAKES_VALUE, CreateTrigger<CMonarchADMTrigger>},
	{KEYWORD_DIP, TAKES_VALUE, CreateTrigger<CMonarchDIPTrigger>},
	{KEYWORD_MIL, TAKES_VALUE, CreateTrigger<CMonarchMILTrigger>},
	{KEYWORD_FEMALE, TAKES_VALUE, CreateTrigger<CFemaleTrigger>},
	{KEYWORD_HAS_RULER, TAKES_VALUE, CreateTrigger<CHasRulerTrigger>},
	{KEYWORD_AI, TAKES_VALUE, CreateTrigger<CAITrigger>},
	{KEYWORD_HAS_COUNTRY_FLAG, TAKES_VALUE, CreateTrigger<CHasCountryFlagTrigger>},
	{KEYWORD_HAS_PROVINCE_FLAG, TAKES_VALUE, CreateTrigger<CHasProvinceFlagTrigger>},
	{KEYWORD_HAS_GLOBAL_FLAG, TAKES_VALUE, CreateTrigger<CHasGlobalFlagTrigger>},
	{KEYWORD_HAS_COUNTRY_MODIFIER, TAKES_VALUE, CreateTrigger<CHasCountryModifierTrigger>},
	{KEYWORD_CHECK_VARIABLE, TAKES_BLOCK, CreateTrigger<CCheckVariableTrigger>},
	{KEYWORD_HAD_COUNTRY_FLAG, TAKES_BLOCK, CreateTrigger<CHadCountryFlagTrigger>},
	{KEYWORD_HAD_PROVINCE_FLAG, TAKES_BLOCK, CreateTrigger<CHadProvinceFlagTrigger>},
	{KEYWORD_HAD_GLOBAL_FLAG, TAKES_BLOCK, CreateTrigger<CHadGlobalFlagTrigger>},
	{KEYWORD_TAG, TAKES_VALUE, CreateTrigger<CTagTrigger>},
	{KEYWORD_EXISTS, TAKES_VALUE, CreateTrigger<CExistsTrigger>},
	{KEYWORD_NUM_OF_CITIES, TAKES_VALUE, CreateTrigger<CNumOfCitiesTrigger>},
	{KEYWORD_NUM_OF_PORTS, TAKES_VALUE, CreateTrigger<CNumOfPortsTrigger>},
	{KEYWORD_TOTAL_NUM_OF_PORTS, TAKES_VALUE, CreateTrigger<CTotalNumOfPortsTrigger>},
	{KEYWORD_CULTURE, TAKES_VALUE, CreateTrigger<CCultureTrigger>},
	{KEYWORD_PRIMARY_CULTURE, TAKES_VALUE, CreateTrigger<CPrimaryCultureTrigger>},
	{KEYWORD_ACCEPTED_CULTURE, TAKES_VALUE, CreateTrigger<CAcceptedCultureTrigger>},
	{KEYWORD_CULTURE_GROUP, TAKES_VALUE, CreateTrigger<CCultureGroupTrigger>},
	{KEYWORD_HAS_OWNER_CULTURE, TAKES_VALUE, CreateTrigger<CHasOwnerCultureTrigger>},
	{KEYWORD_CONTINENT, TAKES_VALUE, CreateTrigger<CContinentTrigger>},
	{KEYWORD_REGION, TAKES_VALUE, CreateTrigger<CRegionTrigger>},
	{KEYWORD_PROVINCE_ID, TAKES_VALUE, CreateTrigger<CProvinceIdTrigger>},
	{KEYWORD_COMBAT_TERRAIN, TAKES_VALUE, CreateTrigger<CCombatTerrainTrigger>},
	{KEYWORD_PORT, TAKES_VALUE, CreateTrigger<CPortTrigger>},
	{KEYWORD_CITY, TAKES_VALUE, CreateTrigger<CCityTrigger>},
	{KEYWORD_EMPTY, TAKES_VALUE, CreateTrigger<CEmptyTrigger>},
	{KEYWORD_IS_WASTELAND, TAKES_VALUE, CreateTrigger<CIsWastelandTrigger>},
	{KEYWORD_IS_CAPITAL, TAKES_VALUE, CreateTrigger<CIsCapitalTrigger>},
	{KEYWORD_HAS_EMPTY_ADJACENT_PROVINCE, TAKES_VALUE, CreateTrigger<CHasEmptyAdjacentProvinceTrigger>},
	{KEYWORD_REMOVE_FOW, TAKES_VALUE, CreateTrigger<CRemoveFowTrigger>},
	{KEYWORD_BASE_TAX, TAKES_VALUE, CreateTrigger<CBaseTaxTrigger>},
	{KEYWORD_HAS_BUILDING, TAKES_VALUE, CreateTrigger<CHasBuildingTrigger>},
	{KEYWORD_HAS_PROVINCE_MODIFIER, TAKES_VALUE, CreateTrigger<CHasProvinceModifierTrigger>},
	{KEYWORD_REVOLT_RISK, TAKES_VALUE, CreateTrigger<CRevoltRiskTrigger>},
	{KEYWORD_PURE_REVOLT_RISK, TAKES_VALUE, CreateTrigger<CPureRevoltRiskTrigger>},
	{KEYWORD_NATIONALISM, TAKES_VALUE, CreateTrigger<CNationalismTrigger>},
	{KEYWORD_NUM_OF_REVOLTS, TAKES_VALUE, CreateTrigger<CNumOfRevoltsTrigger>},
	{KEYWORD_REVOLT_PERCENTAGE, TAKES_VALUE, CreateTrigger<CRevoltPercentageTrigger>},
	{KEYWORD_DEFECTION, TAKES_VALUE, CreateTrigger<CDefectionTrigger>},
	{KEYWORD_CAN_SPAWN_REBELS, TAKES_VALUE, CreateTrigger<CCanSpawnRebelsTrigger>},
	{KEYWORD_LIKELY_REBELS, TAKES_VALUE, CreateTrigger<CLikelyRebelsTrigger>},
	{KEYWORD_RELATION, TAKES_BLOCK, CreateTrigger<CRelationTrigger>},
	{KEYWORD_DIPLOMATS, TAKES_VALUE, CreateTrigger<CDiplomatsTrigger>},
	{KEYWORD_NUM_OF_ALLIES, TAKES_VALUE, CreateTrigger<CNumOfAlliesTrigger>},
	{KEYWORD_NEIGHBOUR, TAKES_VALUE, CreateTrigger<CNeighbourTrigger>},
	{KEYWORD_WARSUBSIDY, TAKES_VALUE, CreateTrigger<CWarSubsidyTrigger>},
	{KEYWORD_ALLIANCE_WITH, TAKES_VALUE, CreateTrigger<CAllianceWithTrigger>},
	{KEYWORD_NUM_OF_VASSALS, TAKES_VALUE, CreateTrigger<CNumOfVassalsTrigger>},
	{KEYWORD_IS_SUBJECT, TAKES_VALUE, CreateTrigger<CIsSubjectTrigger>},
	{KEYWORD_CAN_CREATE_VASSALS, TAKES_VALUE, CreateTrigger<CCanCreateVassalsTrigger>},
	{KEYWORD_IS_POSSIBLE_VASSAL, TAKES_VALUE, CreateTrigger<CIsPossibleVassalTrigger>},
	{KEYWORD_VASSAL_OF, TAKES_VALUE, CreateTrigger<CVassalOfTrigger>},
	{KEYWORD_OVERLORD_OF, TAKES_VALUE, CreateTrigger<COverlordOfTrigger>},
	{KEYWORD_RANGE, TAKES_VALUE, CreateTrigger<CRangeTrigger>},
	{KEYWORD_WAR, TAKES_VALUE, CreateTrigger<CWarTrigger>},
	{KEYWORD_WAR_EXHAUSTION, TAKES_VALUE, CreateTrigger<CWarExhaustionTrigger>},
	{KEYWORD_WAR_SCORE, TAKES_VALUE, CreateTrigger<CWarScoreTrigger>},
	{KEYWORD_WAR_WITH, TAKES_VALUE, CreateTrigger<CWarWithTrigger>},
	{KEYWORD_TRUCE_WITH, TAKES_VALUE, CreateTrigger<CTruceWithTrigger>},
	{KEYWORD_IS_RIVAL, TAKES_VALUE, CreateTrigger<CIsRivalTrigger>},
	{KEYWORD_IS_THREAT, TAKES_VALUE, CreateTrigger<CIsThreatTrigger>},
	{KEYWORD_CAPITAL, TAKES_VALUE, CreateTrigger<CCapitalTrigger>},
	{KEYWORD_OWNS, TAKES_VALUE, CreateTrigger<COwnsTrigger>},
	{KEYWORD_CONTROLS, TAKES_VALUE, CreateTrigger<CControlsTrigger>},
	{KEYWORD_OWNED_BY, TAKES_VALUE, CreateTrigger<COwnedByTrigger>},
	{KEYWORD_CONTROLLED_BY, TAKES_VALUE, CreateTrigger<CControlledByTrigger>},
	{KEYWORD_IS_CORE, TAKES_VALUE, CreateTrigger<CIsCoreTrigger>},
	{KEYWORD_PREVIOUS_OWNER, TAKES_VALUE, CreateTrigger<CPreviousOwnerTrigger>},
	{KEYWORD_CORE_PERCENTAGE, TAKES_VALUE, CreateTrigger<CCorePercentageTrigger>},
	{KEYWORD_TEMP_CLAIM, TAKES_VALUE, CreateTrigger<CTempClaimTrigger>},
	{KEYWORD_CORE_CLAIM, TAKES_VALUE, CreateTrigger<CCoreClaimTrigger>},
	{KEYWORD_CULTURE_GROUP_CLAIM, TAKES_VALUE, CreateTrigger<CCultureGroupClaimTrigger>},
	{KEYWORD_BORDER_FRICTION_CLAIM, TAKES_VALUE, CreateTrigger<CBorderFrictionClaimTrigger>},
	{KEYWORD_ARMY, TAKES_VALUE, CreateTrigger<CArmyTrigger>},
	{KEYWORD_NAVY, TAKES_VALUE, CreateTrigger<CNavyTrigger>},
	{KEYWORD_NUM_OF_ARTILLERY_FRACTION, TAKES_VALUE, CreateTrigger<CArtilleryFractionTrigger>},
	{KEYWORD_GENERAL, TAKES_VALUE, CreateTrigger<CGeneralTrigger>},
	{KEYWORD_ADMIRAL, TAKES_VALUE, CreateTrigger<CAdmiralTrigger>},
	{KEYWORD_IS_MONARCH_LEADER, TAKES_VALUE, CreateTrigger<CIsMonarchLeaderTrigger>},
	{KEYWORD_LAND_MORALE, TAKES_VALUE, CreateTrigger<CLandMoraleTrigger>},
	{KEYWORD_NAVAL_MORALE, TAKES_VALUE, CreateTrigger<CNavalMoraleTrigger>},
	{KEYWORD_MANPOWER, TAKES_VALUE, CreateTrigger<CManpowerTrigger>},
	{KEYWORD_MAX_MANPOWER, TAKES_VALUE, CreateTrigger<CMaxManpowerTrigger>},
	{KEYWORD_MANPOWER_PERCENTAGE, TAKES_VALUE, CreateTrigger<CManpowerPercentageTrigger>},
	{KEYWORD_MAX_MANPOWER_GREATER_THAN, TAKES_VALUE, CreateTrigger<CMaxManpowerGreaterThanTrigger>},
	{KEYWORD_BLOCKADE, TAKES_VALUE, CreateTrigger<CBlockadeTrigger>},
	{KEYWORD_NAVAL_DOMINANCE, TAKES_VALUE, CreateTrigger<CNavalDominanceTrigger>},
	{KEYWORD_LAND_DOMINANCE, TAKES_VALUE, CreateTrigger<CLandDominanceTrigger>},
	{KEYWORD_IS_LAND_DOMINANT, TAKES_VALUE, CreateTrigger<CIsLandDominantTrigger>},
	{KEYWORD_IS_NAVAL_DOMINANT, TAKES_VALUE, CreateTrigger<CIsNavalDominantTrigger>},
	{KEYWORD_PHASE, TAKES_VALUE, CreateTrigger<CPhaseTrigger>},
	{KEYWORD_DAYS, TAKES_VALUE, CreateTrigger<CBattleRoundsTrigger>},
	{KEYWORD_BATTLEROUNDS, TAKES_VALUE, CreateTrigger<CBattleRoundsTrigger>},
	{KEYWORD_FLANK, TAKES_VALUE, CreateTrigger<CFlankTrigger>},
	{KEYWORD_IS_RETREATING, TAKES_VALUE, CreateTrigger<CIsRetreatingTrigger>},
	{KEYWORD_IS_FLANKING, TAKES_VALUE, CreateTrigger<CIsFlankingTrigger>},
	{KEYWORD_HAS_LEADER, TAKES_VALUE, CreateTrigger<CHasLeaderTrigger>},
	{KEYWORD_HAS_TRAIT, TAKES_VALUE, CreateTrigger<CHasTraitTrigger>},
	{KEYWORD_MANEUVER, TAKES_VALUE, CreateTrigger<CManeuverTrigger>},
	{KEYWORD_OFFENSIVE, TAKES_VALUE, CreateTrigger<COffensiveTrigger>},
	{KEYWORD_DEFENSIVE, TAKES_VALUE, CreateTrigger<CDefensiveTrigger>},
	{KEYWORD_TERRAIN, TAKES_VALUE, CreateTrigger<CTerrainTrigger>},
	{KEYWORD_GARRISON, TAKES_VALUE, CreateTrigger<CGarrisonTrigger>},
	{KEYWORD_HAS_SIEGE, TAKES_VALUE, CreateTrigger<CHasSiegeTrigger>},
	{KEYWORD_IS_BLOCKADED, TAKES_VALUE, CreateTrigger<CIsBlockadedTrigger>},
	{KEYWORD_UNITS_IN_PROVINCE, TAKES_VALUE, CreateTrigger<CUnitsInProvinceTrigger>},
	{KEYWORD_INFANTRY_IN_PROVINCE, TAKES_VALUE, CreateTrigger<CInfantryInProvinceTrigger>},
	{KEYWORD_GALLEYS_IN_PROVINCE, TAKES_VALUE, CreateTrigger<CGalleysInProvinceTrigger>},
	{KEYWORD_UNIT_IN_BATTLE, TAKES_VALUE, CreateTrigger<CUnitInBattleTrigger>},
	{KEYWORD_UNIT_IN_SIEGE, TAKES_VALUE, CreateTrigger<CUnitInSiegeTrigger>},
	{KEYWORD_UNIT_HAS_LEADER, TAKES_VALUE, CreateTrigger<CUnitHasLeaderTrigger>},
};

using KeywordIndex = std::array<const STriggerKeyword*, TOKEN_FIRST_DYNAMIC>;

// Spreads the table over an array with one slot for each token number below TOKEN_FIRST_DYNAMIC,
// so the order of rows with different keywords does not matter. The row of KEYWORD_TREASURY, for
// example, lands in index[KEYWORD_TREASURY] wherever it stands in the table. The slots hold
// addresses of rows rather than copies, which is sound because the table lives as long as the
// program.
KeywordIndex BuildIndex()
{
	// The empty braces set every slot to null; without them the pointers of this local array would
	// be indeterminate. Null is the answer for a built-in keyword that has no row, and HandleToken
	// takes it as the sign to go on with scope words and map groups, or with building names and
	// sub-unit types.
	KeywordIndex index{};
	// The loop variable has to be a reference, since its address is stored: a copy would leave the
	// slots pointing to a local that is gone after the loop. The array access is unchecked, so a
	// row's keyword must lie from 0 to TOKEN_FIRST_DYNAMIC - 1. If a keyword had two rows, the
	// later one would win without notice. Two keywords may share a class, as KEYWORD_DAYS and
	// KEYWORD_BATTLEROUNDS do: each has its own slot, and both create a CBattleRoundsTrigger.
	for (const STriggerKeyword& entry : kTriggerKeywords)
		index[entry.keyword] = &entry;
	// Returning by value is harmless to the entries: they point into the table and not into this
	// array, so they stay right wherever the array ends up.
	return index;
}
}

// Accepts any number and gives the keyword's row or null. The row belongs to the static table, so
// the pointer stays valid for the whole run and the caller must not delete it. Null does not yet
// mean an error in the script: "capital" has a row here, but a scope word such as "capital_scope"
// has none and is recognised later by CTrigger::TryScopeTrigger.
const STriggerKeyword* FindTriggerKeyword(int keyword)
{
	// Built on the first call and only once: if several threads arrive together, C++ lets one of
	// them initialise the local static while the others wait. Nothing writes to the array
	// afterwards, so lookups need no lock of their own.
	static const KeywordIndex index = BuildIndex();
	// Guards the unchecked array read below. TOKEN_FIRST_DYNAMIC - 1 is the last slot, and
	// TOKEN_FIRST_DYNAMIC itself already returns null here. A negative number would turn into a
	// huge index, because the array's index type is unsigned. Numbers outside the range give the
	// same null as a built-in keyword without a row, so the caller needs only one test.
	if (keyword < 0 || keyword >= TOKEN_FIRST_DYNAMIC)
		return nullptr;
	// For KEYWORD_YEAR this is the row with TAKES_VALUE and the function for CYearTrigger.
	// HandleToken then creates the trigger for "year = 1500", but for "year = { ... }" it finds
	// the shapes different, reports the statement and skips the block. The shape is judged there
	// and not here, since this function sees the token number alone.
	return index[keyword];
}
