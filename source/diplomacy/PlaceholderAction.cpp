/*
 * Hands out one shared do-nothing action, built on first use.
 */
#include "diplomacy/PlaceholderAction.h"

CPlaceholderAction& CPlaceholderAction::GetShared()
{
	static CPlaceholderAction shared;
	return shared;
}
