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
template <class T>
CEffect* Create()
{
	return new T();
}

constexpr bool BLOCK = true;
constexpr bool VALUE = false;

// Dispatch is by token number: every keyword here is one of the built-in keywords.
const SEffectKeyword kEffectKeywords[] = {
	{KEYWORD_TREASURY, VALUE, Create<CTreasuryEffect>},
	{KEYWORD_SET_TREASURY, VALUE, Create<CSetTreasuryEffect>},
	{KEYWORD_YEARS_OF_INCOME, VALUE, Create<CYearsOfIncomeEffect>},
	{KEYWORD_PRESTIGE, VALUE, Create<CPrestigeEffect>},
	{KEYWORD_WAR_EXHAUSTION, VALUE, Create<CWarExhaustionEffect>},
	{KEYWORD_IDEA_POINTS, VALUE, Create<CIdeaPointsEffect>},
	{KEYWORD_MANPOWER, VALUE, Create<CManpowerEffect>},
	{KEYWORD_DIPLOMATS, VALUE, Create<CDiplomatsEffect>},
	{KEYWORD_REMOVE_PROVINCE_MODIFIER, VALUE, Create<CRemoveProvinceModifierEffect>},
	{KEYWORD_REMOVE_COUNTRY_MODIFIER, VALUE, Create<CRemoveCountryModifierEffect>},
	{KEYWORD_LOAN_SIZE, VALUE, Create<CLoanSizeEffect>},
	{KEYWORD_REMOVE_FOW, VALUE, Create<CRemoveFowEffect>},
	{KEYWORD_ANY_COUNTRY, BLOCK, Create<CAnyCountryEffect>},
	{KEYWORD_ANY_OWNED, BLOCK, Create<CAnyOwnedEffect>},
	{KEYWORD_ANY_CORE, BLOCK, Create<CAnyCoreEffect>},
	{KEYWORD_ANY_PROVINCE, BLOCK, Create<CAnyProvinceEffect>},
	{KEYWORD_ANY_NEIGHBOR_PROVINCE, BLOCK, Create<CAnyNeighborProvinceEffect>},
	{KEYWORD_ANY_NEIGHBOR_COUNTRY, BLOCK, Create<CAnyNeighborCountryEffect>},
	{KEYWORD_RANDOM_COUNTRY, BLOCK, Create<CRandomCountryEffect>},
	{KEYWORD_RANDOM_OWNED, BLOCK, Create<CRandomOwnedEffect>},
	{KEYWORD_RANDOM_NEIGHBOR_PROVINCE, BLOCK, Create<CRandomNeighborProvinceEffect>},
	{KEYWORD_RANDOM_EMPTY_NEIGHBOR_PROVINCE, BLOCK, Create<CRandomEmptyNeighborProvinceEffect>},
	{KEYWORD_RIVAL_COUNTRIES, BLOCK, Create<CRivalCountriesEffect>},
	{KEYWORD_THREAT_COUNTRIES, BLOCK, Create<CThreatCountriesEffect>},
	{KEYWORD_IF, BLOCK, Create<CIfEffect>},
	{KEYWORD_RANDOM, BLOCK, Create<CRandomEffect>},
	{KEYWORD_RANDOM_LIST, BLOCK, Create<CRandomListEffect>},
	{KEYWORD_ADD_PROVINCE_MODIFIER, BLOCK, Create<CAddProvinceModifierEffect>},
	{KEYWORD_ADD_COUNTRY_MODIFIER, BLOCK, Create<CAddCountryModifierEffect>},
	// Flags, variables and the event lists.
	{KEYWORD_SET_COUNTRY_FLAG, VALUE, Create<CSetCountryFlagEffect>},
	{KEYWORD_CLR_COUNTRY_FLAG, VALUE, Create<CClrCountryFlagEffect>},
	{KEYWORD_SET_PROVINCE_FLAG, VALUE, Create<CSetProvinceFlagEffect>},
	{KEYWORD_CLR_PROVINCE_FLAG, VALUE, Create<CClrProvinceFlagEffect>},
	{KEYWORD_SET_GLOBAL_FLAG, VALUE, Create<CSetGlobalFlagEffect>},
	{KEYWORD_CLR_GLOBAL_FLAG, VALUE, Create<CClrGlobalFlagEffect>},
	{KEYWORD_SET_VARIABLE, BLOCK, Create<CSetVariableEffect>},
	{KEYWORD_CHANGE_VARIABLE, BLOCK, Create<CChangeVariableEffect>},
	{KEYWORD_REFRESH_EVENTS, VALUE, Create<CRefreshEventsEffect>},
	{KEYWORD_POSSIBLE_COUNTRY_EVENT, VALUE, Create<CPossibleCountryEventEffect>},
	{KEYWORD_POSSIBLE_PROVINCE_EVENT, VALUE, Create<CPossibleProvinceEventEffect>},
	{KEYWORD_ADD_AI_STRATEGY, BLOCK, Create<CAddAIStrategyEffect>},
	{KEYWORD_FIXED_AI_STRATEGY, VALUE, Create<CFixedAIStrategyEffect>},
	// Events, rulers and leaders.
	{KEYWORD_COUNTRY_EVENT, VALUE, Create<CCountryEventEffect>},
	{KEYWORD_PROVINCE_EVENT, VALUE, Create<CProvinceEventEffect>},
	{KEYWORD_DEFINE_RULER, BLOCK, Create<CDefineRulerEffect>},
	{KEYWORD_ADD_LEADER, VALUE, Create<CAddLeaderEffect>},
	{KEYWORD_REMOVE_LEADER, VALUE, Create<CRemoveLeaderEffect>},
};
}

const SEffectKeyword* FindEffectKeyword(int keyword)
{
	for (const SEffectKeyword& entry : kEffectKeywords)
	{
		if (entry.keyword == keyword)
			return &entry;
	}
	if (const SEffectKeyword* entry = FindStateEffectKeyword(keyword))
		return entry;
	return FindDiplomaticEffectKeyword(keyword);
}
