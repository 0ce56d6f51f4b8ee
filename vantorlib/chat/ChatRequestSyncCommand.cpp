/*
 * Has the chat window answer the request; the command adds no members of its own, and without a
 * window nothing happens.
 */
#include "chat/ChatRequestSyncCommand.h"

#include "chat/ChatWindow.h"
#include "script/Keywords.h"

CChatRequestSyncCommand::CChatRequestSyncCommand()
	: CChatCommand(KEYWORD_CHAT_REQUEST_SYNC)
{
}

void CChatRequestSyncCommand::Execute()
{
	if (CChatWindow* chat = GetChat())
		chat->AnswerSyncRequest();
}

CCommand* CChatRequestSyncCommand::Clone(std::string sourceName) const
{
	return CloneAs(*this, std::move(sourceName));
}
