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
// The middle column is the form the statement must have: ReadEffect in CEffect reports and skips a
// statement of the other form. KEYWORD_RELATION is the one row here that needs a block, so its
// class reads members, while the others receive a single value through ReadValue.
const SEffectKeyword kDiplomaticEffectKeywords[] = {
	{KEYWORD_WAR, TAKES_VALUE, CreateEffect<CWarEffect>},
	{KEYWORD_CREATE_ALLIANCE, TAKES_VALUE, CreateEffect<CCreateAllianceEffect>},
	{KEYWORD_RELATION, TAKES_BLOCK, CreateEffect<CRelationEffect>},
	{KEYWORD_WHITE_PEACE, TAKES_VALUE, CreateEffect<CWhitePeaceEffect>},
	{KEYWORD_FREE_VASSAL, TAKES_VALUE, CreateEffect<CFreeVassalEffect>},
	{KEYWORD_RELEASE_VASSAL, TAKES_VALUE, CreateEffect<CReleaseVassalEffect>},
	{KEYWORD_INHERIT, TAKES_VALUE, CreateEffect<CInheritEffect>},
	{KEYWORD_VASSALIZE, TAKES_VALUE, CreateEffect<CVassalizeEffect>},
	{KEYWORD_RELEASE, TAKES_VALUE, CreateEffect<CReleaseEffect>},
	{KEYWORD_MILITARY_ACCESS, TAKES_VALUE, CreateEffect<CMilitaryAccessEffect>},
};
}

// Gives access to the table, which is private to its source. A null result makes FindEffectKeyword
// answer null too, and the key is then tried as a name.
const SEffectKeyword* FindDiplomaticEffectKeyword(int keyword)
{
	return FindInEffectTable(kDiplomaticEffectKeywords, keyword);
}
