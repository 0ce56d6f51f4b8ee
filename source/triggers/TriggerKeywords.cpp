#include "triggers/TriggerKeywords.h"

#include "script/Keywords.h"
#include "script/Token.h"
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
#include "triggers/IsBankruptTrigger.h"
#include "triggers/NotTrigger.h"
#include "triggers/OrTrigger.h"
#include "triggers/PrestigeTrigger.h"
#include "triggers/ProvinceIdTrigger.h"
#include "triggers/RivalCountriesTrigger.h"
#include "triggers/TagTrigger.h"
#include "triggers/ThreatCountriesTrigger.h"
#include "triggers/WarExhaustionTrigger.h"
#include "triggers/WarTrigger.h"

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
	{KEYWORD_PRESTIGE, VALUE, Create<CPrestigeTrigger>},
	{KEYWORD_IS_BANKRUPT, VALUE, Create<CIsBankruptTrigger>},
	{KEYWORD_TAG, VALUE, Create<CTagTrigger>},
	{KEYWORD_PROVINCE_ID, VALUE, Create<CProvinceIdTrigger>},
	{KEYWORD_WAR, VALUE, Create<CWarTrigger>},
	{KEYWORD_WAR_EXHAUSTION, VALUE, Create<CWarExhaustionTrigger>},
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
