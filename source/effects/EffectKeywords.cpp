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
constexpr bool BLOCK = true;
constexpr bool VALUE = false;

// Dispatch is by token number: every keyword here is one of the built-in keywords.
const SEffectKeyword kEffectKeywords[] = {
	{KEYWORD_TREASURY, VALUE, CreateEffect<CTreasuryEffect>},
	{KEYWORD_SET_TREASURY, VALUE, CreateEffect<CSetTreasuryEffect>},
	{KEYWORD_YEARS_OF_INCOME, VALUE, CreateEffect<CYearsOfIncomeEffect>},
	{KEYWORD_PRESTIGE, VALUE, CreateEffect<CPrestigeEffect>},
	{KEYWORD_WAR_EXHAUSTION, VALUE, CreateEffect<CWarExhaustionEffect>},
	{KEYWORD_IDEA_POINTS, VALUE, CreateEffect<CIdeaPointsEffect>},
	{KEYWORD_MANPOWER, VALUE, CreateEffect<CManpowerEffect>},
	{KEYWORD_DIPLOMATS, VALUE, CreateEffect<CDiplomatsEffect>},
	{KEYWORD_REMOVE_PROVINCE_MODIFIER, VALUE, CreateEffect<CRemoveProvinceModifierEffect>},
	{KEYWORD_REMOVE_COUNTRY_MODIFIER, VALUE, CreateEffect<CRemoveCountryModifierEffect>},
	{KEYWORD_LOAN_SIZE, VALUE, CreateEffect<CLoanSizeEffect>},
	{KEYWORD_REMOVE_FOW, VALUE, CreateEffect<CRemoveFowEffect>},
	{KEYWORD_ANY_COUNTRY, BLOCK, CreateEffect<CAnyCountryEffect>},
	{KEYWORD_ANY_OWNED, BLOCK, CreateEffect<CAnyOwnedEffect>},
	{KEYWORD_ANY_CORE, BLOCK, CreateEffect<CAnyCoreEffect>},
	{KEYWORD_ANY_PROVINCE, BLOCK, CreateEffect<CAnyProvinceEffect>},
	{KEYWORD_ANY_NEIGHBOR_PROVINCE, BLOCK, CreateEffect<CAnyNeighborProvinceEffect>},
	{KEYWORD_ANY_NEIGHBOR_COUNTRY, BLOCK, CreateEffect<CAnyNeighborCountryEffect>},
	{KEYWORD_RANDOM_COUNTRY, BLOCK, CreateEffect<CRandomCountryEffect>},
	{KEYWORD_RANDOM_OWNED, BLOCK, CreateEffect<CRandomOwnedEffect>},
	{KEYWORD_RANDOM_NEIGHBOR_PROVINCE, BLOCK, CreateEffect<CRandomNeighborProvinceEffect>},
	{KEYWORD_RANDOM_EMPTY_NEIGHBOR_PROVINCE, BLOCK, CreateEffect<CRandomEmptyNeighborProvinceEffect>},
	{KEYWORD_RIVAL_COUNTRIES, BLOCK, CreateEffect<CRivalCountriesEffect>},
	{KEYWORD_THREAT_COUNTRIES, BLOCK, CreateEffect<CThreatCountriesEffect>},
	{KEYWORD_IF, BLOCK, CreateEffect<CIfEffect>},
	{KEYWORD_RANDOM, BLOCK, CreateEffect<CRandomEffect>},
	{KEYWORD_RANDOM_LIST, BLOCK, CreateEffect<CRandomListEffect>},
	{KEYWORD_ADD_PROVINCE_MODIFIER, BLOCK, CreateEffect<CAddProvinceModifierEffect>},
	{KEYWORD_ADD_COUNTRY_MODIFIER, BLOCK, CreateEffect<CAddCountryModifierEffect>},
	// Flags, variables and the event lists.
	{KEYWORD_SET_COUNTRY_FLAG, VALUE, CreateEffect<CSetCountryFlagEffect>},
	{KEYWORD_CLR_COUNTRY_FLAG, VALUE, CreateEffect<CClrCountryFlagEffect>},
	{KEYWORD_SET_PROVINCE_FLAG, VALUE, CreateEffect<CSetProvinceFlagEffect>},
	{KEYWORD_CLR_PROVINCE_FLAG, VALUE, CreateEffect<CClrProvinceFlagEffect>},
	{KEYWORD_SET_GLOBAL_FLAG, VALUE, CreateEffect<CSetGlobalFlagEffect>},
	{KEYWORD_CLR_GLOBAL_FLAG, VALUE, CreateEffect<CClrGlobalFlagEffect>},
	{KEYWORD_SET_VARIABLE, BLOCK, CreateEffect<CSetVariableEffect>},
	{KEYWORD_CHANGE_VARIABLE, BLOCK, CreateEffect<CChangeVariableEffect>},
	{KEYWORD_REFRESH_EVENTS, VALUE, CreateEffect<CRefreshEventsEffect>},
	{KEYWORD_POSSIBLE_COUNTRY_EVENT, VALUE, CreateEffect<CPossibleCountryEventEffect>},
	{KEYWORD_POSSIBLE_PROVINCE_EVENT, VALUE, CreateEffect<CPossibleProvinceEventEffect>},
	{KEYWORD_ADD_AI_STRATEGY, BLOCK, CreateEffect<CAddAIStrategyEffect>},
	{KEYWORD_FIXED_AI_STRATEGY, VALUE, CreateEffect<CFixedAIStrategyEffect>},
	// Events, rulers and leaders.
	{KEYWORD_COUNTRY_EVENT, VALUE, CreateEffect<CCountryEventEffect>},
	{KEYWORD_PROVINCE_EVENT, VALUE, CreateEffect<CProvinceEventEffect>},
	{KEYWORD_DEFINE_RULER, BLOCK, CreateEffect<CDefineRulerEffect>},
	{KEYWORD_ADD_LEADER, VALUE, CreateEffect<CAddLeaderEffect>},
	{KEYWORD_REMOVE_LEADER, VALUE, CreateEffect<CRemoveLeaderEffect>},
};
}

const SEffectKeyword* FindEffectKeyword(int keyword)
{
	if (const SEffectKeyword* entry = FindInEffectTable(kEffectKeywords, keyword))
		return entry;
	if (const SEffectKeyword* entry = FindStateEffectKeyword(keyword))
		return entry;
	return FindDiplomaticEffectKeyword(keyword);
}
