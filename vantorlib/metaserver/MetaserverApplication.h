// The lobby server's state in memory, found by every server-side command under its fixed engine id:
// the users logged in (in order of login and by exact name), the chat channels, the listed games,
// the message of the day, the logins being checked, the fetches of stored games being read, and what
// each account may still do (chat, keep games), whatever his logins.
#pragma once

#include "chat/ChatRateLimit.h"
#include "metaserver/AccountRecords.h"
#include "metaserver/ClientLog.h"
#include "metaserver/LobbyPasswords.h"
#include "script/Id.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CLadderCalculator;
class CLobbyGame;
class CLoginQueue;
class CMetaserverChannel;
class CMetaserverUser;
class CStoredGameReader;

class CMetaserverApplication : public CId
{
public:
	// The defaults of the open games a user may have, of the games he may keep (finished ones included), and of
	// the bytes of stored saved games he may keep.
	static constexpr int32_t DEFAULT_MAX_OPEN_GAMES = 10;
	static constexpr int32_t DEFAULT_MAX_KEPT_GAMES = 100;
	static constexpr int64_t DEFAULT_MAX_STORED_MEGABYTES = 64;
	// The accounts whose chat rate is kept at most.
	static constexpr std::size_t MAX_CHATTING_ACCOUNTS = 65536;
	// The announcements and launches an account may make at once, and one more each interval: a player hosting
	// game after game never meets the bound, a script churning the tables does.
	static constexpr double GAME_STARTS_AT_ONCE = 30.0;
	static constexpr double GAME_START_SECONDS = 2.0;
	// The lines a client's requests write whole to the log within a minute: room for what a player's own play
	// writes (games announced, launched and reported, refusals of his quotas), a couple of kilobytes at most.
	static constexpr std::size_t REQUEST_LINES_PER_MINUTE = 20;

	// Registers under the lobby server application's fixed id; passwords are checked at the cost given,
	// and an address or account slows down after that many failed logins.
	explicit CMetaserverApplication(CLobbyPasswords::SCost passwordCost = CLobbyPasswords::DefaultCost(), int loginFailures = 5);
	~CMetaserverApplication() override;

	// The logged-in user of exactly that name; null when there is none.
	CMetaserverUser* FindUser(const std::string& name) const;
	// Takes the user in unless one of that name is logged in already: then the new record is
	// deleted, the present one stays with his channel and games, and the answer is false.
	bool AddUser(std::unique_ptr<CMetaserverUser> user);
	// The logged-in users with their database ids, in order of login.
	const std::vector<std::pair<int32_t, std::unique_ptr<CMetaserverUser>>>& GetUsers() const { return m_UsersById; }
	// Takes the user out, runs his clean-up and deletes him.
	void RemoveUser(CMetaserverUser& user);
	// Told of each user taken in (true) or out (false) with his connection's machine.
	void SetLoginObserver(std::function<void(int32_t machine, bool loggedIn)> observer) { m_LoginObserver = std::move(observer); }
	// Marks the user logged out in the database, says so on standard output, unlists his game and
	// removes him.
	void Logout(CMetaserverUser& user);
	// Logs out every user of the connection (it was lost).
	void LogoutMachine(int32_t machine);
	void LogoutAll();
	// One second more for every user's idle count; a user idle longer than the time-out is logged out.
	void CountIdleSecond(int32_t timeoutSeconds);

	// The channels users may make with "/join": each user so many, all users together so many.
	static constexpr std::size_t MAX_USER_CHANNELS_PER_USER = 3;
	static constexpr std::size_t MAX_USER_CHANNELS = 256;

	// The channel is kept in the order of adding.
	CMetaserverChannel* AddChannel(std::unique_ptr<CMetaserverChannel> channel);
	// The channels made by users; by that user alone when a maker is named.
	std::size_t CountUserChannels(const std::string& maker = std::string()) const;
	// A channel a user made goes once its last member has left; the server's channels stay.
	void RemoveChannelIfDeserted(CMetaserverChannel& channel);
	// The first channel of exactly that name; null when there is none.
	CMetaserverChannel* FindChannel(const std::string& name) const;
	std::vector<CMetaserverChannel*> AllChannels() const;

	// Lists the game under its creator, replacing the game he listed before. Its password is hidden:
	// the server keeps only whether it has one.
	void AddGame(std::unique_ptr<CLobbyGame> game);
	// The game listed under exactly that creator; null when there is none.
	CLobbyGame* FindGame(const std::string& creator) const;
	std::vector<CLobbyGame*> AllGames() const;
	// Deletes the creator's unstarted games from the database when he has a listed game, and
	// unlists it.
	void RemoveGamesOf(const std::string& creator);

	// A finished ladder game waits here, behind the ones finished before it, to be scored.
	void QueueLadderCalculator(std::unique_ptr<CLadderCalculator> calculator);
	// Scores the waiting games in the order they finished, each in one transaction of the database;
	// a game whose scoring fails is logged and leaves the scores as they were.
	void WorkOffLadderQueue();
	std::size_t GetLadderQueueLength() const { return m_LadderQueue.size(); }

	const std::string& GetMessageOfTheDay() const { return m_MessageOfTheDay; }
	void SetMessageOfTheDay(std::string text) { m_MessageOfTheDay = std::move(text); }

	// The logins being checked.
	CLoginQueue& GetLogins() { return *m_Logins; }
	// The fetches of stored games being read.
	CStoredGameReader& GetStoredGameReader() { return *m_StoredGameReader; }

	// One chat line more of the user's account, at the rate every account may chat at: a line beyond it is
	// dropped, the first of a run answered, and the run logged when it starts and with its count when it ends.
	// False when the line is dropped.
	bool TakeChatLine(const CMetaserverUser& user);
	// One switch of channels more of the user's account, held to the rate of a chat as its lines are (with an
	// allowance of its own): a switch beyond it is dropped, the first of a run answered, and the run logged.
	bool TakeChannelSwitch(const CMetaserverUser& user);
	// One announcement or launch more of the user's account, at the rate of GAME_STARTS_AT_ONCE and one each
	// GAME_START_SECONDS: one beyond it is refused, the first of a run answered, and the run logged. False when it
	// is refused.
	bool TakeGameStart(const CMetaserverUser& user);
	// Ends the runs of dropped lines, switches, announcements and launches of accounts that fell silent after them,
	// logging their counts.
	void EndChatRuns();

	// The games a user may have open (announced and not launched, or launched while he is logged in).
	int32_t GetMaxOpenGames() const { return m_MaxOpenGames; }
	// The games a user may keep, whatever their status, finished ones included; at least his open games.
	int32_t GetMaxKeptGames() const { return m_MaxKeptGames; }
	// The bytes of stored saved games a user may keep, in megabytes.
	int64_t GetMaxStoredMegabytes() const { return m_MaxStoredMegabytes; }
	void SetQuotas(int32_t openGames, int32_t keptGames, int64_t storedMegabytes);

	// While a client's request is served, the lines it writes to the lobby's log go through the request log,
	// bounded per client: the first few a minute whole, then one line with their count.
	class CRequestScope
	{
	public:
		// The client names whom the lines count against (CClientLog::AccountClient or AddressClient).
		CRequestScope(CMetaserverApplication& application, std::string client);
		~CRequestScope();
		CRequestScope(const CRequestScope&) = delete;
		CRequestScope& operator=(const CRequestScope&) = delete;

	private:
		CMetaserverApplication& m_Application;
		std::string m_Former;
	};
	// Writes the line through the request log when a request is served, and answers true; false otherwise.
	bool LogRequestLine(const char* sourceFile, int line, const std::string& text);
	// Writes the counts of the request log's minutes that are over.
	void FlushRequestLog();

private:
	// An account's chat rate, with his name for the log.
	struct SChatRate
	{
		CChatRateLimit limit;
		std::string name;
	};
	// What a rate holds, for the log ("Chat", "lines") and for the user told that he is over it, and the rate: so
	// many at once, one more each interval.
	struct SRateKind
	{
		const char* kind;
		const char* unit;
		const char* refusal;
		double burst;
		double seconds;
	};

	static const SRateKind CHAT_LINES;
	static const SRateKind CHANNEL_SWITCHES;
	static const SRateKind GAME_STARTS;

	static bool TakeWithinRate(CAccountRecords<SChatRate>& rates, const SRateKind& kind, const CMetaserverUser& user);
	static void EndRuns(CAccountRecords<SChatRate>& rates, const SRateKind& kind, double now);
	static void LogRunEnd(const SRateKind& kind, const std::string& name, int64_t dropped);

	std::vector<std::pair<int32_t, std::unique_ptr<CMetaserverUser>>> m_UsersById;
	std::unordered_map<std::string, CMetaserverUser*> m_UsersByName;
	std::vector<std::unique_ptr<CMetaserverChannel>> m_Channels;
	std::vector<std::pair<std::string, std::unique_ptr<CLobbyGame>>> m_Games;
	std::deque<std::unique_ptr<CLadderCalculator>> m_LadderQueue;
	std::string m_MessageOfTheDay;
	std::unique_ptr<CLoginQueue> m_Logins;
	std::unique_ptr<CStoredGameReader> m_StoredGameReader;
	std::function<void(int32_t machine, bool loggedIn)> m_LoginObserver;
	CAccountRecords<SChatRate> m_ChatRates{MAX_CHATTING_ACCOUNTS};
	CAccountRecords<SChatRate> m_SwitchRates{MAX_CHATTING_ACCOUNTS};
	CAccountRecords<SChatRate> m_GameStartRates{MAX_CHATTING_ACCOUNTS};
	int32_t m_MaxOpenGames = DEFAULT_MAX_OPEN_GAMES;
	int32_t m_MaxKeptGames = DEFAULT_MAX_KEPT_GAMES;
	int64_t m_MaxStoredMegabytes = DEFAULT_MAX_STORED_MEGABYTES;
	CClientLog m_RequestLog{"lines about requests", REQUEST_LINES_PER_MINUTE};
	// The client whose request is served; empty between requests.
	std::string m_RequestClient;
};

// The lobby server's application registered under its fixed id; null when there is none.
CMetaserverApplication* FindMetaserverApplication();
