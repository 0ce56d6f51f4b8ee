// The role the front end sets the coming game up in: the main menu and the multiplayer menus set it, the
// game-setup screen reads it.
#pragma once

enum ENetworkRole
{
	NETWORK_ROLE_SINGLE = 0,
	NETWORK_ROLE_HOST = 1,
	NETWORK_ROLE_CLIENT = 2,
};

void SetNetworkRole(int role);
int GetNetworkRole();
