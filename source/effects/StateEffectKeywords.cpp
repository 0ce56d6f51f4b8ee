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
// Each row ties a script keyword to the shape of its value and to the function that makes its
// effect. The function is named and not called, so no effect exists until a row is used. The shape
// has to fit the way the class reads: CSpawnRebelsEffect overrides ReadMember to take "size",
// "type" and "friend" from a block, so its row says TAKES_BLOCK, while the other rows take a
// single value. A new effect of this group needs its include above and a row here, with a keyword
// that no other row uses.
const SEffectKeyword kStateEffectKeywords[] = {
	{KEYWORD_ADD_IDEA, TAKES_VALUE, CreateEffect<CAddIdeaEffect>},
	{KEYWORD_REMOVE_IDEA, TAKES_VALUE, CreateEffect<CRemoveIdeaEffect>},
	{KEYWORD_GOVERNMENT, TAKES_VALUE, CreateEffect<CGovernmentEffect>},
	{KEYWORD_CHANGE_TAG, TAKES_VALUE, CreateEffect<CChangeTagEffect>},
	{KEYWORD_CAPITAL, TAKES_VALUE, CreateEffect<CCapitalEffect>},
	{KEYWORD_PRIMARY_CULTURE, TAKES_VALUE, CreateEffect<CPrimaryCultureEffect>},
	{KEYWORD_ADD_ACCEPTED_CULTURE, TAKES_VALUE, CreateEffect<CAddAcceptedCultureEffect>},
	{KEYWORD_REMOVE_ACCEPTED_CULTURE, TAKES_VALUE, CreateEffect<CRemoveAcceptedCultureEffect>},
	{KEYWORD_CULTURE_GROUP_UNION, TAKES_VALUE, CreateEffect<CCultureGroupUnionEffect>},
	{KEYWORD_ADD_CORE, TAKES_VALUE, CreateEffect<CAddCoreEffect>},
	{KEYWORD_REMOVE_CORE, TAKES_VALUE, CreateEffect<CRemoveCoreEffect>},
	{KEYWORD_REMOVE_CORE_FROM, TAKES_VALUE, CreateEffect<CRemoveCoreFromTagEffect>},
	{KEYWORD_ADD_TEMP_CLAIM, TAKES_VALUE, CreateEffect<CAddTempClaimEffect>},
	{KEYWORD_REMOVE_TEMP_CLAIM, TAKES_VALUE, CreateEffect<CRemoveTempClaimEffect>},
	{KEYWORD_CHANGE_CONTROLLER, TAKES_VALUE, CreateEffect<CChangeControllerEffect>},
	{KEYWORD_SECEDE_PROVINCE, TAKES_VALUE, CreateEffect<CSecedeProvinceEffect>},
	{KEYWORD_BASE_TAX, TAKES_VALUE, CreateEffect<CBaseTaxEffect>},
	{KEYWORD_CITYSIZE, TAKES_VALUE, CreateEffect<CCitySizeEffect>},
	{KEYWORD_MULTIPLY_CITYSIZE, TAKES_VALUE, CreateEffect<CMultiplyCitySizeEffect>},
	{KEYWORD_CHANGE_MANPOWER, TAKES_VALUE, CreateEffect<CChangeManpowerEffect>},
	{KEYWORD_REVOLT_RISK, TAKES_VALUE, CreateEffect<CRevoltRiskEffect>},
	{KEYWORD_NATIONALISM, TAKES_VALUE, CreateEffect<CNationalismEffect>},
	{KEYWORD_ADD_BUILDING, TAKES_VALUE, CreateEffect<CAddBuildingEffect>},
	{KEYWORD_REMOVE_BUILDING, TAKES_VALUE, CreateEffect<CRemoveBuildingEffect>},
	{KEYWORD_CULTURE, TAKES_VALUE, CreateEffect<CCultureEffect>},
	{KEYWORD_CHANGE_PROVINCE_NAME, TAKES_VALUE, CreateEffect<CChangeProvinceNameEffect>},
	{KEYWORD_RENAME_CAPITAL, TAKES_VALUE, CreateEffect<CRenameCapitalEffect>},
	{KEYWORD_CHANGE_SIEGE, TAKES_VALUE, CreateEffect<CChangeSiegeEffect>},
	{KEYWORD_CREATE_REVOLT, TAKES_VALUE, CreateEffect<CCreateRevoltEffect>},
	{KEYWORD_SPAWN_REBELS, TAKES_BLOCK, CreateEffect<CSpawnRebelsEffect>},
};
}

// The only way into the table from outside, since the unnamed namespace hides it from other files.
// A caller gets a pointer to a constant row, not a copy: the table is static, so the row lasts as
// long as the program and is not the caller's to delete. KEYWORD_SPAWN_REBELS, for example, leads
// to the last row, with its block shape and the maker of CSpawnRebelsEffect.
const SEffectKeyword* FindStateEffectKeyword(int keyword)
{
	// No row count is passed along, so a row added to the table needs no change here.
	return FindInEffectTable(kStateEffectKeywords, keyword);
}
