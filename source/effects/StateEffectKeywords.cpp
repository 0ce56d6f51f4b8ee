// The keywords of the effects on a country's state, on provinces, rebels and units.
#include "effects/EffectKeywords.h"

#include "effects/AddAcceptedCultureEffect.h"
#include "effects/AddBuildingEffect.h"
#include "effects/AddCoreEffect.h"
#include "effects/AddIdeaEffect.h"
#include "effects/AddTempClaimEffect.h"
#include "effects/BaseTaxEffect.h"
#include "effects/CapitalEffect.h"
#include "effects/ChangeControllerEffect.h"
#include "effects/ChangeManpowerEffect.h"
#include "effects/ChangeProvinceNameEffect.h"
#include "effects/ChangeSiegeEffect.h"
#include "effects/ChangeTagEffect.h"
#include "effects/CitySizeEffect.h"
#include "effects/CreateRevoltEffect.h"
#include "effects/CultureEffect.h"
#include "effects/CultureGroupUnionEffect.h"
#include "effects/GovernmentEffect.h"
#include "effects/MultiplyCitySizeEffect.h"
#include "effects/NationalismEffect.h"
#include "effects/PrimaryCultureEffect.h"
#include "effects/RemoveAcceptedCultureEffect.h"
#include "effects/RemoveBuildingEffect.h"
#include "effects/RemoveCoreEffect.h"
#include "effects/RemoveCoreFromTagEffect.h"
#include "effects/RemoveIdeaEffect.h"
#include "effects/RemoveTempClaimEffect.h"
#include "effects/RenameCapitalEffect.h"
#include "effects/RevoltRiskEffect.h"
#include "effects/SecedeProvinceEffect.h"
#include "effects/SpawnRebelsEffect.h"
#include "script/Keywords.h"

namespace
{
template <class T>
CEffect* Create()
{
	return new T();
}

constexpr bool VALUE = false;
constexpr bool BLOCK = true;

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
	{KEYWORD_BASE_TAX, VALUE, Create<CBaseTaxEffect>},
	{KEYWORD_CITYSIZE, VALUE, Create<CCitySizeEffect>},
	{KEYWORD_MULTIPLY_CITYSIZE, VALUE, Create<CMultiplyCitySizeEffect>},
	{KEYWORD_CHANGE_MANPOWER, VALUE, Create<CChangeManpowerEffect>},
	{KEYWORD_REVOLT_RISK, VALUE, Create<CRevoltRiskEffect>},
	{KEYWORD_NATIONALISM, VALUE, Create<CNationalismEffect>},
	{KEYWORD_ADD_BUILDING, VALUE, Create<CAddBuildingEffect>},
	{KEYWORD_REMOVE_BUILDING, VALUE, Create<CRemoveBuildingEffect>},
	{KEYWORD_CULTURE, VALUE, Create<CCultureEffect>},
	{KEYWORD_CHANGE_PROVINCE_NAME, VALUE, Create<CChangeProvinceNameEffect>},
	{KEYWORD_RENAME_CAPITAL, VALUE, Create<CRenameCapitalEffect>},
	{KEYWORD_CHANGE_SIEGE, VALUE, Create<CChangeSiegeEffect>},
	{KEYWORD_CREATE_REVOLT, VALUE, Create<CCreateRevoltEffect>},
	{KEYWORD_SPAWN_REBELS, BLOCK, Create<CSpawnRebelsEffect>},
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
