#include "metaserver/MetaserverUser.h"

#include "core/InlineCodes.h"
#include "core/Log.h"
#include "core/StringUtils.h"
#include "metaserver/DistributeChatCommand.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverChannel.h"
#include "metaserver/MetaserverCommand.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MetaserverIds.h"

#include <cstdlib>
#include <functional>
#include <string_view>

namespace
{
	// The colour code the lobby client puts before every text its user types.
	constexpr std::string_view TYPED_TEXT_COLOUR = "\xA7W";

	// The command words that join a channel; compared exactly.
	bool IsJoinWord(const std::string& word)
	{
		return word == "join" || word == "Join" || word == "J" || word == "j";
	}

	// The text up to the first blank, and what follows that blank (empty without one).
	std::pair<std::string, std::string> SplitAtFirstBlank(const std::string& text)
	{
		const std::size_t blank = text.find(' ');
		if (blank == std::string::npos)
			return {text, std::string()};
		return {text.substr(0, blank), text.substr(blank + 1)};
	}

	// One step of the clean-up of a user's games: a failure is logged and the next step still runs.
	void RunUserGamesStep(const std::string& name, const std::function<void(CMetaserverDatabase&)>& step, CMetaserverDatabase& database)
	{
		try
		{
			step(database);
		}
		catch (const CDatabaseException&)
		{
			CLog("metaserveruser", __LINE__, LOG_METASERVER) << "failed to set games for user " << name << std::endl;
		}
	}
}

CMetaserverUser::CMetaserverUser(std::string name, std::string digest, int32_t id, uint32_t host, uint16_t port, std::string salt,
	int32_t machine)
	: m_Name(std::move(name))
	, m_PasswordDigest(std::move(digest))
	, m_Id(id)
	, m_Host(host)
	, m_Port(port)
	, m_Salt(std::move(salt))
	, m_Machine(machine)
{
}

bool CMetaserverUser::JoinChannel(CMetaserverChannel& channel, const std::string& password)
{
	if (!channel.Join(*this, password))
	{
		SendChat("Bad password, very bad.", true);
		return false;
	}
	CMetaserverChannel* former = m_Channel;
	m_Channel = &channel;
	if (former != nullptr && former != &channel)
		LeaveChannel(*former);
	return true;
}

void CMetaserverUser::HandleText(const std::string& typed)
{
	CMetaserverApplication* application = FindMetaserverApplication();
	if (application != nullptr && !application->TakeChatLine(*this))
		return;
	const std::string text = StringTrim(typed);
	if (text.empty() || text[0] != '/')
	{
		if (m_Channel != nullptr)
			Say(*m_Channel, text);
		return;
	}
	const auto [word, arguments] = SplitAtFirstBlank(text.substr(1));
	const auto [channel, password] = SplitAtFirstBlank(arguments);
	// The password stays out of the log.
	LogMetaserverLine("metaserveruser", __LINE__, "Command: " + word + " " + channel);
	if (IsJoinWord(word))
		JoinOrMakeChannel(channel, password);
	else if (m_Channel != nullptr)
		Say(*m_Channel, text);
}

void CMetaserverUser::JoinOrMakeChannel(const std::string& name, const std::string& password)
{
	CMetaserverApplication* application = FindMetaserverApplication();
	// A switch typed in the chat tells every member of both channels as the join command's does: it pays the
	// same rate, from the same allowance.
	if (application == nullptr || !application->TakeChannelSwitch(*this))
		return;
	if (CMetaserverChannel* channel = application->FindChannel(name))
	{
		JoinChannel(*channel, password);
		return;
	}
	if (application->CountUserChannels(m_Name) >= CMetaserverApplication::MAX_USER_CHANNELS_PER_USER)
	{
		SendChat("You have made as many channels as you may.", true);
		return;
	}
	if (application->CountUserChannels() >= CMetaserverApplication::MAX_USER_CHANNELS)
	{
		SendChat("The server holds as many channels as it can.", true);
		return;
	}
	// A new channel has no password, whatever was typed.
	auto channel = std::make_unique<CMetaserverChannel>(name, CMetaserverChannel::TYPE_USER, true);
	channel->SetMaker(m_Name);
	CMetaserverChannel* made = application->AddChannel(std::move(channel));
	JoinChannel(*made, "");
}

void CMetaserverUser::LeaveChannel(CMetaserverChannel& channel)
{
	channel.Leave(*this);
	if (CMetaserverApplication* application = FindMetaserverApplication())
		application->RemoveChannelIfDeserted(channel);
}

void CMetaserverUser::Say(CMetaserverChannel& channel, const std::string& text)
{
	if (!text.empty() && text[0] == '/')
	{
		SendChat("Illegal Command!", true);
		return;
	}
	// The name and the text are the users' own: they reach the channel without inline codes. The lobby client
	// puts the white of a text's start before what its user typed: the line sets that itself.
	const std::string_view typed = std::string_view(text).starts_with(TYPED_TEXT_COLOUR) ? std::string_view(text).substr(2) : text;
	const std::string line = "\xA7Y" + CInlineCodes::Strip(m_Name) + "\xA7W: " + CInlineCodes::Strip(std::string(typed));
	for (const CMetaserverUser* member : channel.GetMembers())
		member->SendChat(line, false);
}

void CMetaserverUser::SendChat(const std::string& text, bool flag) const
{
	PostMetaserverCommand(METASERVER_SESSION_NAME, new CDistributeChatCommand(m_Host, m_Port, text, flag));
}

void CMetaserverUser::JoinGame(CLobbyGame& game)
{
	CMetaserverChannel* former = m_Channel;
	m_Channel = nullptr;
	if (former != nullptr)
		LeaveChannel(*former);
	game.AddUser(m_Name);
}

void CMetaserverUser::CleanUp()
{
	CMetaserverChannel* former = m_Channel;
	m_Channel = nullptr;
	if (former != nullptr)
		LeaveChannel(*former);
	CMetaserverDatabase* database = CMetaserverDatabase::Get();
	if (database != nullptr && database->IsDefaultGame())
		CleanUpGames();
}

void CMetaserverUser::CleanUpGames() const
{
	CMetaserverDatabase& database = *CMetaserverDatabase::Get();
	RunUserGamesStep(m_Name, [this](CMetaserverDatabase& db) {
		const CQueryResult unstarted = db.Query(STATEMENT_CREATED_GAMES_BY_STATUS, {m_Name, "created"});
		for (const CQueryResult::CRow& row : unstarted.GetRows())
		{
			const int32_t id = std::atoi(row[0].c_str());
			db.Query(STATEMENT_DELETE_CREATED_GAME, {id});
			db.Query(STATEMENT_DELETE_STORED_GAME, {id});
			db.Query(STATEMENT_DELETE_STORED_GAME_SIZE, {id});
			db.Query(STATEMENT_DELETE_STORED_GAME_CHARGE, {id});
			db.Query(STATEMENT_DELETE_KEPT_GAME_CHARGE, {id});
		}
		db.Query(STATEMENT_SET_CREATOR_GAMES_STATUS, {"SAVED", m_Name, "RUNNING"});
	}, database);
	RunUserGamesStep(m_Name, [this](CMetaserverDatabase& db) {
		db.Query(STATEMENT_SET_CREATOR_GAMES_STATUS, {"RUNNING", m_Name, "RUNNING_LOBBY"});
	}, database);
	RunUserGamesStep(m_Name, [this](CMetaserverDatabase& db) {
		db.Query(STATEMENT_SET_CREATOR_GAMES_STATUS, {"SAVED", m_Name, "SAVED_LOBBY"});
	}, database);
}
