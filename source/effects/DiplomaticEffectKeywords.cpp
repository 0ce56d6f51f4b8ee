// The keywords of the effects between countries: war, relations, vassals, releases and military access.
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

const SEffectKeyword kDiplomaticEffectKeywords[] = {
	{KEYWORD_WAR, VALUE, Create<CWarEffect>},
	{KEYWORD_CREATE_ALLIANCE, VALUE, Create<CCreateAllianceEffect>},
	{KEYWORD_RELATION, BLOCK, Create<CRelationEffect>},
	{KEYWORD_FREE_VASSAL, VALUE, Create<CFreeVassalEffect>},
	{KEYWORD_RELEASE_VASSAL, VALUE, Create<CReleaseVassalEffect>},
	{KEYWORD_INHERIT, VALUE, Create<CInheritEffect>},
	{KEYWORD_VASSALIZE, VALUE, Create<CVassalizeEffect>},
	{KEYWORD_RELEASE, VALUE, Create<CReleaseEffect>},
	{KEYWORD_MILITARY_ACCESS, VALUE, Create<CMilitaryAccessEffect>},
};
}

const SEffectKeyword* FindDiplomaticEffectKeyword(int keyword)
{
	for (const SEffectKeyword& entry : kDiplomaticEffectKeywords)
	{
		if (entry.keyword == keyword)
			return &entry;
	}
	return nullptr;
}
