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
constexpr bool VALUE = false;
constexpr bool BLOCK = true;

const SEffectKeyword kStateEffectKeywords[] = {
	{KEYWORD_ADD_IDEA, VALUE, CreateEffect<CAddIdeaEffect>},
	{KEYWORD_REMOVE_IDEA, VALUE, CreateEffect<CRemoveIdeaEffect>},
	{KEYWORD_GOVERNMENT, VALUE, CreateEffect<CGovernmentEffect>},
	{KEYWORD_CHANGE_TAG, VALUE, CreateEffect<CChangeTagEffect>},
	{KEYWORD_CAPITAL, VALUE, CreateEffect<CCapitalEffect>},
	{KEYWORD_PRIMARY_CULTURE, VALUE, CreateEffect<CPrimaryCultureEffect>},
	{KEYWORD_ADD_ACCEPTED_CULTURE, VALUE, CreateEffect<CAddAcceptedCultureEffect>},
	{KEYWORD_REMOVE_ACCEPTED_CULTURE, VALUE, CreateEffect<CRemoveAcceptedCultureEffect>},
	{KEYWORD_CULTURE_GROUP_UNION, VALUE, CreateEffect<CCultureGroupUnionEffect>},
	{KEYWORD_ADD_CORE, VALUE, CreateEffect<CAddCoreEffect>},
	{KEYWORD_REMOVE_CORE, VALUE, CreateEffect<CRemoveCoreEffect>},
	{KEYWORD_REMOVE_CORE_FROM, VALUE, CreateEffect<CRemoveCoreFromTagEffect>},
	{KEYWORD_ADD_TEMP_CLAIM, VALUE, CreateEffect<CAddTempClaimEffect>},
	{KEYWORD_REMOVE_TEMP_CLAIM, VALUE, CreateEffect<CRemoveTempClaimEffect>},
	{KEYWORD_CHANGE_CONTROLLER, VALUE, CreateEffect<CChangeControllerEffect>},
	{KEYWORD_SECEDE_PROVINCE, VALUE, CreateEffect<CSecedeProvinceEffect>},
	{KEYWORD_BASE_TAX, VALUE, CreateEffect<CBaseTaxEffect>},
	{KEYWORD_CITYSIZE, VALUE, CreateEffect<CCitySizeEffect>},
	{KEYWORD_MULTIPLY_CITYSIZE, VALUE, CreateEffect<CMultiplyCitySizeEffect>},
	{KEYWORD_CHANGE_MANPOWER, VALUE, CreateEffect<CChangeManpowerEffect>},
	{KEYWORD_REVOLT_RISK, VALUE, CreateEffect<CRevoltRiskEffect>},
	{KEYWORD_NATIONALISM, VALUE, CreateEffect<CNationalismEffect>},
	{KEYWORD_ADD_BUILDING, VALUE, CreateEffect<CAddBuildingEffect>},
	{KEYWORD_REMOVE_BUILDING, VALUE, CreateEffect<CRemoveBuildingEffect>},
	{KEYWORD_CULTURE, VALUE, CreateEffect<CCultureEffect>},
	{KEYWORD_CHANGE_PROVINCE_NAME, VALUE, CreateEffect<CChangeProvinceNameEffect>},
	{KEYWORD_RENAME_CAPITAL, VALUE, CreateEffect<CRenameCapitalEffect>},
	{KEYWORD_CHANGE_SIEGE, VALUE, CreateEffect<CChangeSiegeEffect>},
	{KEYWORD_CREATE_REVOLT, VALUE, CreateEffect<CCreateRevoltEffect>},
	{KEYWORD_SPAWN_REBELS, BLOCK, CreateEffect<CSpawnRebelsEffect>},
};
}

const SEffectKeyword* FindStateEffectKeyword(int keyword)
{
	return FindInEffectTable(kStateEffectKeywords, keyword);
}
