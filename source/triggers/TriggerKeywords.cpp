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
template <class T>
CTrigger* Create()
{
	return new T();
}

constexpr bool BLOCK = true;
constexpr bool VALUE = false;

// Dispatch is by token number: every keyword here is one of the built-in keywords.
const STriggerKeyword kTriggerKeywords[] = {
	{KEYWORD_AND, BLOCK, Create<CAndTrigger>},
	{KEYWORD_OR, BLOCK, Create<COrTrigger>},
	{KEYWORD_NOT, BLOCK, Create<CNotTrigger>},
	{KEYWORD_ALWAYS, VALUE, Create<CAlwaysTrigger>},
	{KEYWORD_ANY_NEIGHBOR_PROVINCE, BLOCK, Create<CAnyNeighborProvinceTrigger>},
	{KEYWORD_ANY_OWNED_PROVINCE, BLOCK, Create<CAnyOwnedProvinceTrigger>},
	{KEYWORD_ANY_CORE_PROVINCE, BLOCK, Create<CAnyCoreProvinceTrigger>},
	{KEYWORD_ANY_NEIGHBOR_COUNTRY, BLOCK, Create<CAnyNeighborCountryTrigger>},
	{KEYWORD_RIVAL_COUNTRIES, BLOCK, Create<CRivalCountriesTrigger>},
	{KEYWORD_THREAT_COUNTRIES, BLOCK, Create<CThreatCountriesTrigger>},
	{KEYWORD_ANY_KNOWN_COUNTRY, BLOCK, Create<CAnyKnownCountryTrigger>},
	{KEYWORD_ANY_COUNTRY, BLOCK, Create<CAnyCountryTrigger>},
	{KEYWORD_ANY_ALLY, BLOCK, Create<CAnyAllyTrigger>},
	{KEYWORD_ANY_CORE, BLOCK, Create<CAnyCoreTrigger>},
	{KEYWORD_YEAR, VALUE, Create<CYearTrigger>},
	{KEYWORD_MONTH, VALUE, Create<CMonthTrigger>},
	{KEYWORD_DAY, VALUE, Create<CDayTrigger>},
	{KEYWORD_START_DATE, VALUE, Create<CStartDateTrigger>},
	{KEYWORD_TREASURY, VALUE, Create<CTreasuryTrigger>},
	{KEYWORD_YEARS_OF_INCOME, VALUE, Create<CYearsOfIncomeTrigger>},
	{KEYWORD_PRESTIGE, VALUE, Create<CPrestigeTrigger>},
	{KEYWORD_MONTHLY_INCOME, VALUE, Create<CMonthlyIncomeTrigger>},
	{KEYWORD_NUMBER_OF_LOANS, VALUE, Create<CNumberOfLoansTrigger>},
	{KEYWORD_IS_BANKRUPT, VALUE, Create<CIsBankruptTrigger>},
	{KEYWORD_GOVERNMENT, VALUE, Create<CGovernmentTrigger>},
	{KEYWORD_IDEA, VALUE, Create<CIdeaTrigger>},
	{KEYWORD_TOTAL_IDEAS, VALUE, Create<CTotalIdeasTrigger>},
	{KEYWORD_IDEA_POINTS, VALUE, Create<CIdeaPointsTrigger>},
	{KEYWORD_ADM, VALUE, Create<CMonarchADMTrigger>},
	{KEYWORD_DIP, VALUE, Create<CMonarchDIPTrigger>},
	{KEYWORD_MIL, VALUE, Create<CMonarchMILTrigger>},
	{KEYWORD_FEMALE, VALUE, Create<CFemaleTrigger>},
	{KEYWORD_HAS_RULER, VALUE, Create<CHasRulerTrigger>},
	{KEYWORD_AI, VALUE, Create<CAITrigger>},
	{KEYWORD_HAS_COUNTRY_FLAG, VALUE, Create<CHasCountryFlagTrigger>},
	{KEYWORD_HAS_PROVINCE_FLAG, VALUE, Create<CHasProvinceFlagTrigger>},
	{KEYWORD_HAS_GLOBAL_FLAG, VALUE, Create<CHasGlobalFlagTrigger>},
	{KEYWORD_HAS_COUNTRY_MODIFIER, VALUE, Create<CHasCountryModifierTrigger>},
	{KEYWORD_CHECK_VARIABLE, BLOCK, Create<CCheckVariableTrigger>},
	{KEYWORD_HAD_COUNTRY_FLAG, BLOCK, Create<CHadCountryFlagTrigger>},
	{KEYWORD_HAD_PROVINCE_FLAG, BLOCK, Create<CHadProvinceFlagTrigger>},
	{KEYWORD_HAD_GLOBAL_FLAG, BLOCK, Create<CHadGlobalFlagTrigger>},
	{KEYWORD_TAG, VALUE, Create<CTagTrigger>},
	{KEYWORD_EXISTS, VALUE, Create<CExistsTrigger>},
	{KEYWORD_NUM_OF_CITIES, VALUE, Create<CNumOfCitiesTrigger>},
	{KEYWORD_NUM_OF_PORTS, VALUE, Create<CNumOfPortsTrigger>},
	{KEYWORD_TOTAL_NUM_OF_PORTS, VALUE, Create<CTotalNumOfPortsTrigger>},
	{KEYWORD_CULTURE, VALUE, Create<CCultureTrigger>},
	{KEYWORD_PRIMARY_CULTURE, VALUE, Create<CPrimaryCultureTrigger>},
	{KEYWORD_ACCEPTED_CULTURE, VALUE, Create<CAcceptedCultureTrigger>},
	{KEYWORD_CULTURE_GROUP, VALUE, Create<CCultureGroupTrigger>},
	{KEYWORD_HAS_OWNER_CULTURE, VALUE, Create<CHasOwnerCultureTrigger>},
	{KEYWORD_CONTINENT, VALUE, Create<CContinentTrigger>},
	{KEYWORD_REGION, VALUE, Create<CRegionTrigger>},
	{KEYWORD_PROVINCE_ID, VALUE, Create<CProvinceIdTrigger>},
	{KEYWORD_COMBAT_TERRAIN, VALUE, Create<CCombatTerrainTrigger>},
	{KEYWORD_PORT, VALUE, Create<CPortTrigger>},
	{KEYWORD_CITY, VALUE, Create<CCityTrigger>},
	{KEYWORD_EMPTY, VALUE, Create<CEmptyTrigger>},
	{KEYWORD_IS_WASTELAND, VALUE, Create<CIsWastelandTrigger>},
	{KEYWORD_IS_CAPITAL, VALUE, Create<CIsCapitalTrigger>},
	{KEYWORD_HAS_EMPTY_ADJACENT_PROVINCE, VALUE, Create<CHasEmptyAdjacentProvinceTrigger>},
	{KEYWORD_REMOVE_FOW, VALUE, Create<CRemoveFowTrigger>},
	{KEYWORD_BASE_TAX, VALUE, Create<CBaseTaxTrigger>},
	{KEYWORD_HAS_BUILDING, VALUE, Create<CHasBuildingTrigger>},
	{KEYWORD_HAS_PROVINCE_MODIFIER, VALUE, Create<CHasProvinceModifierTrigger>},
	{KEYWORD_REVOLT_RISK, VALUE, Create<CRevoltRiskTrigger>},
	{KEYWORD_PURE_REVOLT_RISK, VALUE, Create<CPureRevoltRiskTrigger>},
	{KEYWORD_NATIONALISM, VALUE, Create<CNationalismTrigger>},
	{KEYWORD_NUM_OF_REVOLTS, VALUE, Create<CNumOfRevoltsTrigger>},
	{KEYWORD_REVOLT_PERCENTAGE, VALUE, Create<CRevoltPercentageTrigger>},
	{KEYWORD_DEFECTION, VALUE, Create<CDefectionTrigger>},
	{KEYWORD_CAN_SPAWN_REBELS, VALUE, Create<CCanSpawnRebelsTrigger>},
	{KEYWORD_LIKELY_REBELS, VALUE, Create<CLikelyRebelsTrigger>},
	{KEYWORD_RELATION, BLOCK, Create<CRelationTrigger>},
	{KEYWORD_DIPLOMATS, VALUE, Create<CDiplomatsTrigger>},
	{KEYWORD_NUM_OF_ALLIES, VALUE, Create<CNumOfAlliesTrigger>},
	{KEYWORD_NEIGHBOUR, VALUE, Create<CNeighbourTrigger>},
	{KEYWORD_WARSUBSIDY, VALUE, Create<CWarSubsidyTrigger>},
	{KEYWORD_ALLIANCE_WITH, VALUE, Create<CAllianceWithTrigger>},
	{KEYWORD_NUM_OF_VASSALS, VALUE, Create<CNumOfVassalsTrigger>},
	{KEYWORD_IS_SUBJECT, VALUE, Create<CIsSubjectTrigger>},
	{KEYWORD_CAN_CREATE_VASSALS, VALUE, Create<CCanCreateVassalsTrigger>},
	{KEYWORD_IS_POSSIBLE_VASSAL, VALUE, Create<CIsPossibleVassalTrigger>},
	{KEYWORD_VASSAL_OF, VALUE, Create<CVassalOfTrigger>},
	{KEYWORD_OVERLORD_OF, VALUE, Create<COverlordOfTrigger>},
	{KEYWORD_RANGE, VALUE, Create<CRangeTrigger>},
	{KEYWORD_WAR, VALUE, Create<CWarTrigger>},
	{KEYWORD_WAR_EXHAUSTION, VALUE, Create<CWarExhaustionTrigger>},
	{KEYWORD_WAR_SCORE, VALUE, Create<CWarScoreTrigger>},
	{KEYWORD_WAR_WITH, VALUE, Create<CWarWithTrigger>},
	{KEYWORD_TRUCE_WITH, VALUE, Create<CTruceWithTrigger>},
	{KEYWORD_IS_RIVAL, VALUE, Create<CIsRivalTrigger>},
	{KEYWORD_IS_THREAT, VALUE, Create<CIsThreatTrigger>},
	{KEYWORD_CAPITAL, VALUE, Create<CCapitalTrigger>},
	{KEYWORD_OWNS, VALUE, Create<COwnsTrigger>},
	{KEYWORD_CONTROLS, VALUE, Create<CControlsTrigger>},
	{KEYWORD_OWNED_BY, VALUE, Create<COwnedByTrigger>},
	{KEYWORD_CONTROLLED_BY, VALUE, Create<CControlledByTrigger>},
	{KEYWORD_IS_CORE, VALUE, Create<CIsCoreTrigger>},
	{KEYWORD_PREVIOUS_OWNER, VALUE, Create<CPreviousOwnerTrigger>},
	{KEYWORD_CORE_PERCENTAGE, VALUE, Create<CCorePercentageTrigger>},
	{KEYWORD_TEMP_CLAIM, VALUE, Create<CTempClaimTrigger>},
	{KEYWORD_CORE_CLAIM, VALUE, Create<CCoreClaimTrigger>},
	{KEYWORD_CULTURE_GROUP_CLAIM, VALUE, Create<CCultureGroupClaimTrigger>},
	{KEYWORD_BORDER_FRICTION_CLAIM, VALUE, Create<CBorderFrictionClaimTrigger>},
	{KEYWORD_ARMY, VALUE, Create<CArmyTrigger>},
	{KEYWORD_NAVY, VALUE, Create<CNavyTrigger>},
	{KEYWORD_NUM_OF_ARTILLERY_FRACTION, VALUE, Create<CArtilleryFractionTrigger>},
	{KEYWORD_GENERAL, VALUE, Create<CGeneralTrigger>},
	{KEYWORD_ADMIRAL, VALUE, Create<CAdmiralTrigger>},
	{KEYWORD_IS_MONARCH_LEADER, VALUE, Create<CIsMonarchLeaderTrigger>},
	{KEYWORD_LAND_MORALE, VALUE, Create<CLandMoraleTrigger>},
	{KEYWORD_NAVAL_MORALE, VALUE, Create<CNavalMoraleTrigger>},
	{KEYWORD_MANPOWER, VALUE, Create<CManpowerTrigger>},
	{KEYWORD_MAX_MANPOWER, VALUE, Create<CMaxManpowerTrigger>},
	{KEYWORD_MANPOWER_PERCENTAGE, VALUE, Create<CManpowerPercentageTrigger>},
	{KEYWORD_MAX_MANPOWER_GREATER_THAN, VALUE, Create<CMaxManpowerGreaterThanTrigger>},
	{KEYWORD_BLOCKADE, VALUE, Create<CBlockadeTrigger>},
	{KEYWORD_NAVAL_DOMINANCE, VALUE, Create<CNavalDominanceTrigger>},
	{KEYWORD_LAND_DOMINANCE, VALUE, Create<CLandDominanceTrigger>},
	{KEYWORD_IS_LAND_DOMINANT, VALUE, Create<CIsLandDominantTrigger>},
	{KEYWORD_IS_NAVAL_DOMINANT, VALUE, Create<CIsNavalDominantTrigger>},
	{KEYWORD_PHASE, VALUE, Create<CPhaseTrigger>},
	{KEYWORD_DAYS, VALUE, Create<CBattleRoundsTrigger>},
	{KEYWORD_BATTLEROUNDS, VALUE, Create<CBattleRoundsTrigger>},
	{KEYWORD_FLANK, VALUE, Create<CFlankTrigger>},
	{KEYWORD_IS_RETREATING, VALUE, Create<CIsRetreatingTrigger>},
	{KEYWORD_IS_FLANKING, VALUE, Create<CIsFlankingTrigger>},
	{KEYWORD_HAS_LEADER, VALUE, Create<CHasLeaderTrigger>},
	{KEYWORD_HAS_TRAIT, VALUE, Create<CHasTraitTrigger>},
	{KEYWORD_MANEUVER, VALUE, Create<CManeuverTrigger>},
	{KEYWORD_OFFENSIVE, VALUE, Create<COffensiveTrigger>},
	{KEYWORD_DEFENSIVE, VALUE, Create<CDefensiveTrigger>},
	{KEYWORD_TERRAIN, VALUE, Create<CTerrainTrigger>},
	{KEYWORD_GARRISON, VALUE, Create<CGarrisonTrigger>},
	{KEYWORD_HAS_SIEGE, VALUE, Create<CHasSiegeTrigger>},
	{KEYWORD_IS_BLOCKADED, VALUE, Create<CIsBlockadedTrigger>},
	{KEYWORD_UNITS_IN_PROVINCE, VALUE, Create<CUnitsInProvinceTrigger>},
	{KEYWORD_INFANTRY_IN_PROVINCE, VALUE, Create<CInfantryInProvinceTrigger>},
	{KEYWORD_GALLEYS_IN_PROVINCE, VALUE, Create<CGalleysInProvinceTrigger>},
	{KEYWORD_UNIT_IN_BATTLE, VALUE, Create<CUnitInBattleTrigger>},
	{KEYWORD_UNIT_IN_SIEGE, VALUE, Create<CUnitInSiegeTrigger>},
	{KEYWORD_UNIT_HAS_LEADER, VALUE, Create<CUnitHasLeaderTrigger>},
};

using KeywordIndex = std::array<const STriggerKeyword*, TOKEN_FIRST_DYNAMIC>;

KeywordIndex BuildIndex()
{
	KeywordIndex index{};
	for (const STriggerKeyword& entry : kTriggerKeywords)
		index[entry.keyword] = &entry;
	return index;
}
}

const STriggerKeyword* FindTriggerKeyword(int keyword)
{
	static const KeywordIndex index = BuildIndex();
	if (keyword < 0 || keyword >= TOKEN_FIRST_DYNAMIC)
		return nullptr;
	return index[keyword];
}
