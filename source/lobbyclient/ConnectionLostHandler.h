// The lobby client's receiver of the server's "not connected" answer and of the message of the day,
// under its fixed engine id: a lost login takes the screen back to the login window.
#pragma once

#include "metaserver/MetaserverHandler.h"

class CMetaserverScreen;

class CConnectionLostHandler : public CMetaserverHandler
{
public:
	explicit CConnectionLostHandler(CMetaserverScreen& owner);

	void OnConnectionLost() override;
	// The message of the day is not shown.
	void OnMessageOfTheDay(const std::string& text) override { (void)text; }

private:
	CMetaserverScreen& m_Owner;
};
