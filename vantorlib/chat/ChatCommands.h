// The chat commands of a running game, and their registration with the command prototypes.
#pragma once

#include "chat/ChatNewChannelCommand.h"
#include "chat/ChatRequestSyncCommand.h"
#include "chat/ChatSyncCommand.h"
#include "chat/ChatTextCommand.h"
#include "chat/ChatUserJoinedChannelCommand.h"
#include "chat/ChatUserJoinedCommand.h"
#include "chat/ChatUserLeftChannelCommand.h"
#include "chat/ChatUserLeftCommand.h"

// Registers the prototypes of the eight chat commands by keyword.
void RegisterChatCommands();
