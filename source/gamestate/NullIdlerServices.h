// The idler services of a game without an interface (headless games and tests): notices go nowhere,
// information popups go to the game log, messages show nothing (their display has written each one, the
// message log's entries among them, to the game log), the game is never paused, and commands go through
// the session it was given.
#pragma once

#include "gamestate/IdlerServices.h"

class CNullIdlerServices : public CIdlerServices
{
public:
	// The session stays the caller's; null for none.
	explicit CNullIdlerServices(CSession* session = nullptr) : m_Session(session) {}

	CSession* GetSession() const override { return m_Session; }

private:
	CSession* m_Session;
};
