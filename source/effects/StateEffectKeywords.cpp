// The keywords of the effects on a country's state, on provinces, rebels and units.
#include "effects/EffectKeywords.h"

#include "effects/AddAcceptedCultureEffect.h"
#include "effects/AddCoreEffect.h"
#include "effects/AddIdeaEffect.h"
#include "effects/AddTempClaimEffect.h"
#include "effects/CapitalEffect.h"
#include "effects/ChangeControllerEffect.h"
#include "effects/ChangeTagEffect.h"
#include "effects/CultureGroupUnionEffect.h"
#include "effects/GovernmentEffect.h"
#include "effects/PrimaryCultureEffect.h"
#include "effects/RemoveAcceptedCultureEffect.h"
#include "effects/RemoveCoreEffect.h"
#include "effects/RemoveCoreFromTagEffect.h"
#include "effects/RemoveIdeaEffect.h"
#include "effects/RemoveTempClaimEffect.h"
#include "effects/SecedeProvinceEffect.h"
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

const SEffectKeyword kStateEffectKeywords[] = {
	{KEYWORD_ADD_IDEA, VALUE, Create<CAddIdeaEffect>},
	{KEYWORD_REMOVE_IDEA, VALUE, Create<CRemoveIdeaEffect>},
	{KEYWORD_GOVERNMENT, VALUE, Create<CGovernmentEffect>},
	{KEYWORD_CHANGE_TAG, VALUE, Create<CChangeTagEffect>},
	{KEYWORD_CAPITAL, VALUE, Create<CCapitalEffect>},
	{KEYWORD_PRIMARY_CULTURE, VALUE, Create<CPrimaryCultureEffect>},
	{KEYWORD_ADD_ACCEPTED_CULTURE, VALUE, Create<CAddAcceptedCultureEffect>},
	{KEYWORD_REMOVE_ACCEPTED_CULTURE, VALUE, Create<CRemoveAcceptedCultureEffect>},
	{KEYWORD_CULTURE_GROUP_UNION, VALUE, Create<CCultureGroupUnionEffect>},
	{KEYWORD_ADD_CORE, VALUE, Create<CAddCoreEffect>},
	{KEYWORD_REMOVE_CORE, VALUE, Create<CRemoveCoreEffect>},
	{KEYWORD_REMOVE_CORE_FROM, VALUE, Create<CRemoveCoreFromTagEffect>},
	{KEYWORD_ADD_TEMP_CLAIM, VALUE, Create<CAddTempClaimEffect>},
	{KEYWORD_REMOVE_TEMP_CLAIM, VALUE, Create<CRemoveTempClaimEffect>},
	{KEYWORD_CHANGE_CONTROLLER, VALUE, Create<CChangeControllerEffect>},
	{KEYWORD_SECEDE_PROVINCE, VALUE, Create<CSecedeProvinceEffect>},
};
}

const SEffectKeyword* FindStateEffectKeyword(int keyword)
{
	for (const SEffectKeyword& entry : kStateEffectKeywords)
	{
		if (entry.keyword == keyword)
			return &entry;
	}
	return nullptr;
}
