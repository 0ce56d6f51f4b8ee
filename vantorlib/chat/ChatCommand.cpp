/*
 * Looks the window up at each call, so a command stores no pointer to it.
 */
#include "chat/ChatCommand.h"

#include "chat/ChatWindow.h"

CChatWindow* CChatCommand::GetChat()
{
	return CChatWindow::GetInstance();
}
