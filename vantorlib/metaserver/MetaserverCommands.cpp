/*
 * Hands the command registry one default-constructed prototype for each lobby command; this has to
 * happen before the first lobby command is read from the network, since reading clones a
 * prototype.
 */
#include "metaserver/MetaserverCommands.h"

#include "metaserver/AllUserListCommand.h"
#include "metaserver/BanUserCommand.h"
#include "metaserver/ChannelListReplyCommand.h"
#include "metaserver/ChannelUserListCommand.h"
#include "metaserver/ChatUsersChangeCommand.h"
#include "metaserver/DistributeChatCommand.h"
#include "metaserver/FindUserCommand.h"
#include "metaserver/FindUserResponseCommand.h"
#include "metaserver/GameListCommand.h"
#include "metaserver/InGameLoginCommand.h"
#include "metaserver/JoinChannelCommand.h"
#include "metaserver/KeepAliveCommand.h"
#include "metaserver/LobbyMessageCommand.h"
#include "metaserver/LoginResponseCommand.h"
#include "metaserver/LogoutCommand.h"
#include "metaserver/MotdCommand.h"
#include "metaserver/NotConnectedCommand.h"
#include "metaserver/RequestCommand.h"
#include "metaserver/RequestLoginCommand.h"
#include "network/CommandRegistry.h"

void RegisterMetaserverCommands()
{
	// The prototypes carry no user or content of their own: a command that arrives gets its values
	// when its members are read into the clone. A new lobby command class needs its own line here,
	// or there is no prototype to clone when its keyword is read. Requests and replies share the
	// one list, so a program that makes this call can read both directions.
	RegisterCommandPrototype(new CRequestLoginCommand());
	RegisterCommandPrototype(new CLoginResponseCommand());
	RegisterCommandPrototype(new CInGameLoginCommand());
	RegisterCommandPrototype(new CLogoutCommand());
	RegisterCommandPrototype(new CRequestCommand());
	RegisterCommandPrototype(new CChannelListReplyCommand());
	RegisterCommandPrototype(new CChannelUserListCommand());
	RegisterCommandPrototype(new CJoinChannelCommand());
	RegisterCommandPrototype(new CLobbyMessageCommand());
	RegisterCommandPrototype(new CDistributeChatCommand());
	RegisterCommandPrototype(new CChatUsersChangeCommand());
	RegisterCommandPrototype(new CGameListCommand());
	RegisterCommandPrototype(new CKeepAliveCommand());
	RegisterCommandPrototype(new CAllUserListCommand());
	RegisterCommandPrototype(new CFindUserCommand());
	RegisterCommandPrototype(new CFindUserResponseCommand());
	RegisterCommandPrototype(new CBanUserCommand());
	RegisterCommandPrototype(new CNotConnectedCommand());
	RegisterCommandPrototype(new CMotdCommand());
}
