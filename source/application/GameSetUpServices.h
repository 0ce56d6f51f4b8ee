// The services a game being set up outside any screen runs its set-up commands with: a new start date builds the
// game anew from its history up to that date.
#pragma once

#include "gamestate/NullIdlerServices.h"

class CGameSetUpServices : public CNullIdlerServices
{
public:
	using CNullIdlerServices::CNullIdlerServices;

	void ResetGame(bool dropPlayers, bool resetDate) override;
};
