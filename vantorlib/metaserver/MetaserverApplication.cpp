/*
 * Holds the lobby's live state and changes it on behalf of the commands that look this object up.
 * A user enters through AddUser, which fills both the list in order of login and the index by
 * name; Logout updates the database, unlists his game and ends in RemoveUser, which empties both
 * again. Chat lines, channel switches and game starts share one rate check, TakeWithinRate, with
 * separate records for each. Finished ladder games wait in a queue until WorkOffLadderQueue scores
 * them. The containers are changed without a lock, so calls must not overlap.
 */
#include "metaserver/MetaserverApplication.h"

#include "core/Log.h"
#include "metaserver/LadderCalculator.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/LobbyRefusals.h"
#include "metaserver/LoginQueue.h"
#include "metaserver/MetaserverChannel.h"
#include "metaserver/MetaserverCommand.h"
#include "metaserver/MetaserverDatabase.h"
#include "metaserver/MetaserverIds.h"
#include "metaserver/MetaserverUser.h"
#include "metaserver/StoredGameReader.h"
#include "script/IdRegistry.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <utility>

namespace
{
	double SteadySeconds()
	{
		// The steady clock does not jump when the system time is set, so a rate can neither stall
		// nor refill by it. Its epoch is arbitrary: only differences between two values mean
		// anything.
		return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
	}


	// The users the test picks, taken out of the list first: logging out changes the list.
	template <class Test>
	std::vector<CMetaserverUser*> PickMetaserverUsers(
		const std::vector<std::pair<int32_t, std::unique_ptr<CMetaserverUser>>>& users, Test test)
	{
		// The pointers stay good while the list shrinks, since each user lives on the heap and
		// dies only when he himself is removed.
		std::vector<CMetaserverUser*> picked;
		for (const auto& [id, user] : users)
		{
			if (test(*user))
				picked.push_back(user.get());
		}
		return picked;
	}
}

CMetaserverApplication::CMetaserverApplication(CLobbyPasswords::SCost passwordCost, int loginFailures)
	: CId(METASERVER_APPLICATION_ID)
	, m_Logins(std::make_unique<CLoginQueue>(passwordCost, CLoginQueue::DefaultWorkerCount(), loginFailures))
	, m_StoredGameReader(std::make_unique<CStoredGameReader>())
{
}

// Members are destroyed in reverse order of declaration, so without the explicit resets the
// request log, the rates and the login observer would be gone before the login queue and the
// reader had ended.
CMetaserverApplication::~CMetaserverApplication()
{
	// The checks and reads still running end before the users they would add or answer.
	m_Logins.reset();
	m_StoredGameReader.reset();
	m_RequestLog.FlushAll();
}

// The former client is kept so that scopes can nest: a scope for B opened inside one for A gives A
// back when it ends. Scopes must therefore end in reverse order of opening, and before the
// application does.
CMetaserverApplication::CRequestScope::CRequestScope(CMetaserverApplication& application, std::string client)
	: m_Application(application)
	, m_Former(std::exchange(application.m_RequestClient, std::move(client)))
{
}

CMetaserverApplication::CRequestScope::~CRequestScope()
{
	m_Application.m_RequestClient = std::move(m_Former);
}

// An empty client name means that no request is served, so a scope opened with an empty name sends
// nothing through the request log. On false nothing was written.
bool CMetaserverApplication::LogRequestLine(const char* sourceFile, int line, const std::string& text)
{
	if (m_RequestClient.empty())
		return false;
	m_RequestLog.Write(m_RequestClient, sourceFile, line, text, CClientLog::Clock::now());
	return true;
}

void CMetaserverApplication::FlushRequestLog()
{
	m_RequestLog.Flush(CClientLog::Clock::now());
}

const CMetaserverApplication::SRateKind CMetaserverApplication::CHAT_LINES{
	"Chat", "lines", CHAT_RATE_REFUSAL, CChatRateLimit::BURST_LINES, CChatRateLimit::LINE_SECONDS};
const CMetaserverApplication::SRateKind CMetaserverApplication::CHANNEL_SWITCHES{
	"Channel switches", "switches", CHANNEL_SWITCH_REFUSAL, CChatRateLimit::BURST_LINES, CChatRateLimit::LINE_SECONDS};
// The last two values are the burst and the interval, both doubles, so swapping them would still
// compile. Here 30 starts may come at once; an account that has spent them gets one more after 2
// seconds, and all 30 back after 60.
const CMetaserverApplication::SRateKind CMetaserverApplication::GAME_STARTS{
	"Announcements and launches", "announcements and launches", GAME_START_RATE_REFUSAL, GAME_STARTS_AT_ONCE, GAME_START_SECONDS};

bool CMetaserverApplication::TakeChatLine(const CMetaserverUser& user)
{
	return TakeWithinRate(m_ChatRates, CHAT_LINES, user);
}

bool CMetaserverApplication::TakeChannelSwitch(const CMetaserverUser& user)
{
	return TakeWithinRate(m_SwitchRates, CHANNEL_SWITCHES, user);
}

bool CMetaserverApplication::TakeGameStart(const CMetaserverUser& user)
{
	return TakeWithinRate(m_GameStartRates, GAME_STARTS, user);
}

// The record is found by the user's database id, so logging out and in again brings no fresh
// allowance. It keeps a copy of the name because a run may end after the user object is gone.
bool CMetaserverApplication::TakeWithinRate(CAccountRecords<SChatRate>& rates, const SRateKind& kind, const CMetaserverUser& user)
{
	const double now = SteadySeconds();
	SChatRate& rate = rates.Get(
		user.GetId(), [now, &user, &kind] { return SChatRate{CChatRateLimit(now, kind.burst, kind.seconds), user.GetName()}; },
		[now](const SChatRate& kept) { return kept.limit.IsAtRest(now); });
	const CChatRateLimit::SVerdict verdict = rate.limit.Take(now);
	// Only the start of a run is logged and answered, so a flood of lines does not cause an equal
	// flood of replies.
	if (verdict.runStarts)
	{
		CLog("metaserverapplication", __LINE__, LOG_METASERVER) << kind.kind << " of user " << user.GetName() << " over its rate: his "
																 << kind.unit << " are dropped" << std::endl;
		user.SendChat(kind.refusal, true);
	}
	// This closes a run when the account itself comes back; EndRuns closes those of accounts that
	// stay silent.
	if (verdict.runDropped > 0)
		LogRunEnd(kind, rate.name, verdict.runDropped);
	return verdict.passed;
}

void CMetaserverApplication::EndChatRuns()
{
	const double now = SteadySeconds();
	EndRuns(m_ChatRates, CHAT_LINES, now);
	EndRuns(m_SwitchRates, CHANNEL_SWITCHES, now);
	EndRuns(m_GameStartRates, GAME_STARTS, now);
}

void CMetaserverApplication::LogRunEnd(const SRateKind& kind, const std::string& name, int64_t dropped)
{
	CLog("metaserverapplication", __LINE__, LOG_METASERVER) << kind.kind << " of user " << name << " back within its rate after " << dropped
															 << " dropped " << kind.unit << std::endl;
}

void CMetaserverApplication::EndRuns(CAccountRecords<SChatRate>& rates, const SRateKind& kind, double now)
{
	rates.ForEach([&kind, now](SChatRate& rate) {
		// A count of zero means that no run ended here, and nothing is logged.
		if (const int64_t dropped = rate.limit.EndRun(now))
			LogRunEnd(kind, rate.name, dropped);
	});
}

void CMetaserverApplication::SetQuotas(int32_t openGames, int32_t keptGames, int64_t storedMegabytes)
{
	m_MaxOpenGames = openGames;
	// Open games count among the kept ones, so a smaller kept quota would make the open quota
	// unreachable: 10 open and 5 kept gives 10 kept.
	m_MaxKeptGames = std::max(keptGames, openGames);
	m_MaxStoredMegabytes = storedMegabytes;
}

CMetaserverUser* CMetaserverApplication::FindUser(const std::string& name) const
{
	const auto found = m_UsersByName.find(name);
	return found != m_UsersByName.end() ? found->second : nullptr;
}

// A null user is refused like a duplicate name. The id is not compared.
bool CMetaserverApplication::AddUser(std::unique_ptr<CMetaserverUser> user)
{
	if (user == nullptr || FindUser(user->GetName()) != nullptr)
		return false;
	// The index entry, the id and the machine are all taken before the move below, which leaves
	// the pointer empty.
	m_UsersByName.emplace(user->GetName(), user.get());
	const int32_t id = user->GetId();
	const int32_t machine = user->GetMachine();
	m_UsersById.emplace_back(id, std::move(user));
	if (m_LoginObserver)
		m_LoginObserver(machine, true);
	return true;
}

// The user is destroyed on return, so the caller's reference is dead afterwards. One who is not in
// the list changes nothing.
void CMetaserverApplication::RemoveUser(CMetaserverUser& user)
{
	const auto found = std::find_if(m_UsersById.rbegin(), m_UsersById.rend(), [&user](const auto& entry) { return entry.second.get() == &user; });
	if (found == m_UsersById.rend())
		return;
	// Ownership moves out first, because the name, the clean-up and the observer still need the
	// user after his entry is erased.
	std::unique_ptr<CMetaserverUser> removed = std::move(found->second);
	// A reverse iterator's base lies one place behind its element: for the element at index 2,
	// found.base() is index 3 and std::next(found).base() is index 2, the one to erase.
	m_UsersById.erase(std::next(found).base());
	m_UsersByName.erase(removed->GetName());
	// By now neither lookup finds him, so code run by the clean-up sees him as already gone.
	removed->CleanUp();
	if (m_LoginObserver)
		m_LoginObserver(removed->GetMachine(), false);
}

// A database failure stops neither this nor the unlisting, which catches its own. The user is
// destroyed on return.
void CMetaserverApplication::Logout(CMetaserverUser& user)
{
	const std::string name = user.GetName();
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		database.Query(database.IsDefaultGame() ? STATEMENT_SET_USER_IDLETIME : STATEMENT_SET_GAME_USER_IDLETIME, {0, name});
	}
	catch (const CDatabaseException& failure)
	{
		// The user goes all the same: his connection is what the server serves.
		LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
	}
	std::cout << "User " << name << " logged out." << std::endl;
	RemoveGamesOf(name);
	RemoveUser(user);
}

void CMetaserverApplication::LogoutMachine(int32_t machine)
{
	for (CMetaserverUser* user : PickMetaserverUsers(m_UsersById, [machine](const CMetaserverUser& u) { return u.GetMachine() == machine; }))
		Logout(*user);
}

void CMetaserverApplication::LogoutAll()
{
	for (CMetaserverUser* user : PickMetaserverUsers(m_UsersById, [](const CMetaserverUser&) { return true; }))
		Logout(*user);
}

void CMetaserverApplication::CountIdleSecond(int32_t timeoutSeconds)
{
	for (const auto& [id, user] : m_UsersById)
		user->SetActivity(user->GetActivity() + 1);
	// The comparison is strict and follows the increment: with a time-out of 60, a count of 60
	// stays and 61 is logged out.
	const auto idle = [timeoutSeconds](const CMetaserverUser& u) { return u.GetActivity() > timeoutSeconds; };
	for (CMetaserverUser* user : PickMetaserverUsers(m_UsersById, idle))
	{
		CLog("metaserverapplication", __LINE__, LOG_METASERVER) << "User " << user->GetName() << " was silent for "
																 << user->GetActivity() << " seconds" << std::endl;
		Logout(*user);
	}
}

// The channel must not be null, as the searches here dereference every entry. Names are not
// checked for duplicates; FindChannel returns the one added first.
CMetaserverChannel* CMetaserverApplication::AddChannel(std::unique_ptr<CMetaserverChannel> channel)
{
	m_Channels.push_back(std::move(channel));
	return m_Channels.back().get();
}

std::size_t CMetaserverApplication::CountUserChannels(const std::string& maker) const
{
	return static_cast<std::size_t>(std::count_if(m_Channels.begin(), m_Channels.end(), [&maker](const auto& channel) {
		return channel->IsMadeByUser() && (maker.empty() || channel->GetMaker() == maker);
	}));
}

void CMetaserverApplication::RemoveChannelIfDeserted(CMetaserverChannel& channel)
{
	if (!channel.IsMadeByUser() || !channel.GetMembers().empty())
		return;
	LogMetaserverLine("metaserverapplication", __LINE__, "Channel " + channel.GetName() + " is empty and goes");
	// Compared by address, so a channel of the same name stays. The caller's reference is dead
	// after this.
	std::erase_if(m_Channels, [&channel](const auto& held) { return held.get() == &channel; });
}

CMetaserverChannel* CMetaserverApplication::FindChannel(const std::string& name) const
{
	const auto found = std::find_if(m_Channels.begin(), m_Channels.end(), [&name](const auto& channel) { return channel->GetName() == name; });
	return found != m_Channels.end() ? found->get() : nullptr;
}

std::vector<CMetaserverChannel*> CMetaserverApplication::AllChannels() const
{
	std::vector<CMetaserverChannel*> channels;
	for (const auto& channel : m_Channels)
		channels.push_back(channel.get());
	return channels;
}

void CMetaserverApplication::AddGame(std::unique_ptr<CLobbyGame> game)
{
	game->HidePassword();
	// Copied before the game is moved into the list. Erasing the old entry first keeps one game
	// per creator, and the new one goes to the end; the database is not touched.
	const std::string creator = game->GetCreator();
	std::erase_if(m_Games, [&creator](const auto& entry) { return entry.first == creator; });
	m_Games.emplace_back(creator, std::move(game));
}

CLobbyGame* CMetaserverApplication::FindGame(const std::string& creator) const
{
	const auto found = std::find_if(m_Games.begin(), m_Games.end(), [&creator](const auto& entry) { return entry.first == creator; });
	return found != m_Games.end() ? found->second.get() : nullptr;
}

std::vector<CLobbyGame*> CMetaserverApplication::AllGames() const
{
	std::vector<CLobbyGame*> games;
	for (const auto& entry : m_Games)
		games.push_back(entry.second.get());
	return games;
}

// Without a listed game the database is left alone too.
void CMetaserverApplication::RemoveGamesOf(const std::string& creator)
{
	const auto found = std::find_if(m_Games.rbegin(), m_Games.rend(), [&creator](const auto& entry) { return entry.first == creator; });
	if (found == m_Games.rend())
		return;
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		// One transaction, so the charges cannot go while their games stay.
		database.RunTransaction([&database, &creator] {
			database.Query(STATEMENT_DELETE_KEPT_CHARGES_OF_CREATED_GAMES_OF, {creator});
			database.Query(STATEMENT_DELETE_CREATED_GAMES_OF, {creator});
		});
	}
	catch (const CDatabaseException&)
	{
		LogMetaserverLine("metaserverapplication", __LINE__, "Failed to remove games created by " + creator);
	}
	// Reached after a database failure as well: the game is unlisted either way.
	m_Games.erase(std::next(found).base());
}

void CMetaserverApplication::QueueLadderCalculator(std::unique_ptr<CLadderCalculator> calculator)
{
	m_LadderQueue.push_back(std::move(calculator));
}

void CMetaserverApplication::WorkOffLadderQueue()
{
	// Without a database the queue stays whole and waits for the next call.
	CMetaserverDatabase* database = CMetaserverDatabase::Get();
	if (database == nullptr)
		return;
	while (!m_LadderQueue.empty())
	{
		const std::unique_ptr<CLadderCalculator> calculator = std::move(m_LadderQueue.front());
		// Taken out before it is scored, so a game that fails is not tried again and cannot hold
		// up those behind it.
		m_LadderQueue.pop_front();
		try
		{
			database->RunTransaction([&] { calculator->Apply(*database); });
		}
		catch (const CDatabaseException& failure)
		{
			CLog("metaserverapplication", __LINE__, LOG_METASERVER) << "Failed to score the ladder game won by " << calculator->GetWinner()
																	 << ": " << failure.GetText() << std::endl;
		}
	}
}

CMetaserverApplication* FindMetaserverApplication()
{
	// The cast also gives null when the id belongs to an object of another type.
	return dynamic_cast<CMetaserverApplication*>(FindObjectById(METASERVER_APPLICATION_ID));
}
