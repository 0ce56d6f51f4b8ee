// "chat_request_sync": a machine that opened its chat asks the host for the model; the host answers with a chat_sync.
#pragma once

#include "chat/ChatCommand.h"

class CChatRequestSyncCommand : public CChatCommand
{
public:
	CChatRequestSyncCommand();

	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
};
