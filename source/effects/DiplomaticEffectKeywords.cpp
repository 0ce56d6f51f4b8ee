// The keywords of the effects between countries: war, peace, relations, vassals, releases and military access.
#include "effects/EffectKeywords.h"

#include "effects/CreateAllianceEffect.h"
#include "effects/FreeVassalEffect.h"
#include "effects/InheritEffect.h"
#include "effects/MilitaryAccessEffect.h"
#include "effects/RelationEffect.h"
#include "effects/ReleaseEffect.h"
#include "effects/ReleaseVassalEffect.h"
#include "effects/VassalizeEffect.h"
#include "effects/WarEffect.h"
#include "effects/WhitePeaceEffect.h"
#include "script/Keywords.h"

namespace
{
constexpr bool VALUE = false;
constexpr bool BLOCK = true;

const SEffectKeyword kDiplomaticEffectKeywords[] = {
	{KEYWORD_WAR, VALUE, CreateEffect<CWarEffect>},
	{KEYWORD_CREATE_ALLIANCE, VALUE, CreateEffect<CCreateAllianceEffect>},
	{KEYWORD_RELATION, BLOCK, CreateEffect<CRelationEffect>},
	{KEYWORD_WHITE_PEACE, VALUE, CreateEffect<CWhitePeaceEffect>},
	{KEYWORD_FREE_VASSAL, VALUE, CreateEffect<CFreeVassalEffect>},
	{KEYWORD_RELEASE_VASSAL, VALUE, CreateEffect<CReleaseVassalEffect>},
	{KEYWORD_INHERIT, VALUE, CreateEffect<CInheritEffect>},
	{KEYWORD_VASSALIZE, VALUE, CreateEffect<CVassalizeEffect>},
	{KEYWORD_RELEASE, VALUE, CreateEffect<CReleaseEffect>},
	{KEYWORD_MILITARY_ACCESS, VALUE, CreateEffect<CMilitaryAccessEffect>},
};
}

const SEffectKeyword* FindDiplomaticEffectKeyword(int keyword)
{
	return FindInEffectTable(kDiplomaticEffectKeywords, keyword);
}
