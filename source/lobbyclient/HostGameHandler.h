// The lobby client's receiver of the server's confirmation of an announced game, under its fixed
// engine id: the screen then hosts the game.
#pragma once

#include "metaserver/MetaserverHandler.h"

class CMetaserverScreen;

class CHostGameHandler : public CMetaserverHandler
{
public:
	CHostGameHandler(CMetaserverScreen& owner, bool offline);

	void OnGameAnnounced(const CLobbyGame& game) override;
	bool IsOffline() const { return m_Offline; }

private:
	CMetaserverScreen& m_Owner;
	bool m_Offline;
};
