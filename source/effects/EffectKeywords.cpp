/*
 * Decides which class handles an effect keyword and whether its statement must be a plain value or
 * a block. CEffect::ReadEffect asks FindEffectKeyword for each key, compares the form, and then
 * calls the row's create function for a new effect, which it takes into its tree. The form has to
 * fit the class: with TAKES_VALUE only ReadValue is called, with TAKES_BLOCK the block is read
 * member by member. A new keyword therefore needs its token, its class and one row with the right
 * form. The tables are constant, so lookups share no changing state.
 */
#include "effects/EffectKeywords.h"

#include "effects/AddAIStrategyEffect.h"
#include "effects/AddCountryModifierEffect.h"
#include "effects/AddLeaderEffect.h"
#include "effects/AddProvinceModifierEffect.h"
#include "effects/AnyCoreEffect.h"
#include "effects/AnyCountryEffect.h"
#include "effects/AnyNeighborCountryEffect.h"
#include "effects/AnyNeighborProvinceEffect.h"
#include "effects/AnyOwnedEffect.h"
#include "effects/AnyProvinceEffect.h"
#include "effects/ChangeVariableEffect.h"
#include "effects/ClrCountryFlagEffect.h"
#include "effects/ClrGlobalFlagEffect.h"
#include "effects/ClrProvinceFlagEffect.h"
#include "effects/CountryEventEffect.h"
#include "effects/DefineRulerEffect.h"
#include "effects/DiplomatsEffect.h"
#include "effects/FixedAIStrategyEffect.h"
#include "effects/IdeaPointsEffect.h"
#include "effects/IfEffect.h"
#include "effects/LoanSizeEffect.h"
#include "effects/ManpowerEffect.h"
#include "effects/PossibleCountryEventEffect.h"
#include "effects/PossibleProvinceEventEffect.h"
#include "effects/PrestigeEffect.h"
#include "effects/ProvinceEventEffect.h"
#include "effects/RandomCountryEffect.h"
#include "effects/RandomEffect.h"
#include "effects/RandomEmptyNeighborProvinceEffect.h"
#include "effects/RandomListEffect.h"
#include "effects/RandomNeighborProvinceEffect.h"
#include "effects/RandomOwnedEffect.h"
#include "effects/RefreshEventsEffect.h"
#include "effects/RemoveCountryModifierEffect.h"
#include "effects/RemoveFowEffect.h"
#include "effects/RemoveLeaderEffect.h"
#include "effects/RemoveProvinceModifierEffect.h"
#include "effects/RivalCountriesEffect.h"
#include "effects/SetCountryFlagEffect.h"
#include "effects/SetGlobalFlagEffect.h"
#include "effects/SetProvinceFlagEffect.h"
#include "effects/SetTreasuryEffect.h"
#include "effects/SetVariableEffect.h"
#include "effects/ThreatCountriesEffect.h"
#include "effects/TreasuryEffect.h"
#include "effects/WarExhaustionEffect.h"
#include "effects/YearsOfIncomeEffect.h"
#include "script/Keywords.h"

namespace
{
// Dispatch is by token number: every keyword here is one of the built-in keywords.
const SEffectKeyword kEffectKeywords[] = {
	{KEYWORD_TREASURY, TAKES_VALUE, CreateEffect<CTreasuryEffect>},
	{KEYWORD_SET_TREASURY, TAKES_VALUE, CreateEffect<CSetTreasuryEffect>},
	{KEYWORD_YEARS_OF_INCOME, TAKES_VALUE, CreateEffect<CYearsOfIncomeEffect>},
	{KEYWORD_PRESTIGE, TAKES_VALUE, CreateEffect<CPrestigeEffect>},
	{KEYWORD_WAR_EXHAUSTION, TAKES_VALUE, CreateEffect<CWarExhaustionEffect>},
	{KEYWORD_IDEA_POINTS, TAKES_VALUE, CreateEffect<CIdeaPointsEffect>},
	{KEYWORD_MANPOWER, TAKES_VALUE, CreateEffect<CManpowerEffect>},
	{KEYWORD_DIPLOMATS, TAKES_VALUE, CreateEffect<CDiplomatsEffect>},
	{KEYWORD_REMOVE_PROVINCE_MODIFIER, TAKES_VALUE, CreateEffect<CRemoveProvinceModifierEffect>},
	{KEYWORD_REMOVE_COUNTRY_MODIFIER, TAKES_VALUE, CreateEffect<CRemoveCountryModifierEffect>},
	{KEYWORD_LOAN_SIZE, TAKES_VALUE, CreateEffect<CLoanSizeEffect>},
	{KEYWORD_REMOVE_FOW, TAKES_VALUE, CreateEffect<CRemoveFowEffect>},
	{KEYWORD_ANY_COUNTRY, TAKES_BLOCK, CreateEffect<CAnyCountryEffect>},
	{KEYWORD_ANY_OWNED, TAKES_BLOCK, CreateEffect<CAnyOwnedEffect>},
	{KEYWORD_ANY_CORE, TAKES_BLOCK, CreateEffect<CAnyCoreEffect>},
	{KEYWORD_ANY_PROVINCE, TAKES_BLOCK, CreateEffect<CAnyProvinceEffect>},
	{KEYWORD_ANY_NEIGHBOR_PROVINCE, TAKES_BLOCK, CreateEffect<CAnyNeighborProvinceEffect>},
	{KEYWORD_ANY_NEIGHBOR_COUNTRY, TAKES_BLOCK, CreateEffect<CAnyNeighborCountryEffect>},
	{KEYWORD_RANDOM_COUNTRY, TAKES_BLOCK, CreateEffect<CRandomCountryEffect>},
	{KEYWORD_RANDOM_OWNED, TAKES_BLOCK, CreateEffect<CRandomOwnedEffect>},
	{KEYWORD_RANDOM_NEIGHBOR_PROVINCE, TAKES_BLOCK, CreateEffect<CRandomNeighborProvinceEffect>},
	{KEYWORD_RANDOM_EMPTY_NEIGHBOR_PROVINCE, TAKES_BLOCK, CreateEffect<CRandomEmptyNeighborProvinceEffect>},
	{KEYWORD_RIVAL_COUNTRIES, TAKES_BLOCK, CreateEffect<CRivalCountriesEffect>},
	{KEYWORD_THREAT_COUNTRIES, TAKES_BLOCK, CreateEffect<CThreatCountriesEffect>},
	{KEYWORD_IF, TAKES_BLOCK, CreateEffect<CIfEffect>},
	{KEYWORD_RANDOM, TAKES_BLOCK, CreateEffect<CRandomEffect>},
	{KEYWORD_RANDOM_LIST, TAKES_BLOCK, CreateEffect<CRandomListEffect>},
	{KEYWORD_ADD_PROVINCE_MODIFIER, TAKES_BLOCK, CreateEffect<CAddProvinceModifierEffect>},
	{KEYWORD_ADD_COUNTRY_MODIFIER, TAKES_BLOCK, CreateEffect<CAddCountryModifierEffect>},
	// Flags, variables and the event lists.
	{KEYWORD_SET_COUNTRY_FLAG, TAKES_VALUE, CreateEffect<CSetCountryFlagEffect>},
	{KEYWORD_CLR_COUNTRY_FLAG, TAKES_VALUE, CreateEffect<CClrCountryFlagEffect>},
	{KEYWORD_SET_PROVINCE_FLAG, TAKES_VALUE, CreateEffect<CSetProvinceFlagEffect>},
	{KEYWORD_CLR_PROVINCE_FLAG, TAKES_VALUE, CreateEffect<CClrProvinceFlagEffect>},
	{KEYWORD_SET_GLOBAL_FLAG, TAKES_VALUE, CreateEffect<CSetGlobalFlagEffect>},
	{KEYWORD_CLR_GLOBAL_FLAG, TAKES_VALUE, CreateEffect<CClrGlobalFlagEffect>},
	{KEYWORD_SET_VARIABLE, TAKES_BLOCK, CreateEffect<CSetVariableEffect>},
	{KEYWORD_CHANGE_VARIABLE, TAKES_BLOCK, CreateEffect<CChangeVariableEffect>},
	{KEYWORD_REFRESH_EVENTS, TAKES_VALUE, CreateEffect<CRefreshEventsEffect>},
	{KEYWORD_POSSIBLE_COUNTRY_EVENT, TAKES_VALUE, CreateEffect<CPossibleCountryEventEffect>},
	{KEYWORD_POSSIBLE_PROVINCE_EVENT, TAKES_VALUE, CreateEffect<CPossibleProvinceEventEffect>},
	{KEYWORD_ADD_AI_STRATEGY, TAKES_BLOCK, CreateEffect<CAddAIStrategyEffect>},
	{KEYWORD_FIXED_AI_STRATEGY, TAKES_VALUE, CreateEffect<CFixedAIStrategyEffect>},
	// Events, rulers and leaders.
	{KEYWORD_COUNTRY_EVENT, TAKES_VALUE, CreateEffect<CCountryEventEffect>},
	{KEYWORD_PROVINCE_EVENT, TAKES_VALUE, CreateEffect<CProvinceEventEffect>},
	{KEYWORD_DEFINE_RULER, TAKES_BLOCK, CreateEffect<CDefineRulerEffect>},
	{KEYWORD_ADD_LEADER, TAKES_VALUE, CreateEffect<CAddLeaderEffect>},
	{KEYWORD_REMOVE_LEADER, TAKES_VALUE, CreateEffect<CRemoveLeaderEffect>},
};
}

// Asks three tables in turn, the general one here, then the state effects, then the diplomatic
// ones, and gives the first row found. A keyword must stand in just one of them, since a second
// row further down the order would never be reached and its class never created. Null means that
// the token is no effect keyword. This is not yet an error: ReadEffect goes on to try the key as
// the name of a rebel type, region, continent, brigade or scope, and logs it only when that fails
// too.
const SEffectKeyword* FindEffectKeyword(int keyword)
{
	// KEYWORD_DIPLOMATS is settled here: its row asks for a plain value and creates a
	// CDiplomatsEffect. The row found is a constant entry of the table, so the caller may read it
	// but neither changes nor frees it.
	if (const SEffectKeyword* entry = FindInEffectTable(kEffectKeywords, keyword))
		return entry;
	// Reached only by keywords without a row in the table above, so a state effect cannot replace
	// one of the general effects by using the same token.
	if (const SEffectKeyword* entry = FindStateEffectKeyword(keyword))
		return entry;
	// The last table's answer is passed on untested, because its null is also the right answer for
	// the whole search. KEYWORD_WAR has no row in the general table and, unless the state effects
	// claim it, gets its CWarEffect row here. A further table would have to be asked before this
	// return.
	return FindDiplomaticEffectKeyword(keyword);
}
