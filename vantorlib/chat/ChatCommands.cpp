/*
 * Hands one default-built command of each chat kind to the registry.
 */
#include "chat/ChatCommands.h"

#include "network/CommandRegistry.h"

void RegisterChatCommands()
{
	RegisterCommandPrototype(new CChatTextCommand());
	RegisterCommandPrototype(new CChatUserJoinedCommand());
	RegisterCommandPrototype(new CChatUserLeftCommand());
	RegisterCommandPrototype(new CChatUserJoinedChannelCommand());
	RegisterCommandPrototype(new CChatUserLeftChannelCommand());
	RegisterCommandPrototype(new CChatNewChannelCommand());
	// This constructor copies the chat window's model, so the prototype is empty only while no
	// window exists.
	RegisterCommandPrototype(new CChatSyncCommand());
	RegisterCommandPrototype(new CChatRequestSyncCommand());
}
