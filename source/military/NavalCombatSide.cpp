#include "military/NavalCombatSide.h"

CNavalCombatSide::CNavalCombatSide(CCombat* combat, bool isAttacker) : CCombatSide(combat, isAttacker)
{
	SetPosition(CFixedPoint(-1));
}
