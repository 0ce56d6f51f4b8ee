/*
 * Holds the network role for the whole process, single player until one is set.
 */
#include "frontend/NetworkRole.h"

namespace
{
int g_NetworkRole = NETWORK_ROLE_SINGLE;
}

void SetNetworkRole(int role)
{
	g_NetworkRole = role;
}

int GetNetworkRole()
{
	return g_NetworkRole;
}
