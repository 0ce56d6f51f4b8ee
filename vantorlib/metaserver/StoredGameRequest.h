// The base of a user's requests for a stored game by its id: the server answers with the game's record
// and its saved game, packed, when he may have it and the saved game is sound.
#pragma once

#include "metaserver/MetaserverCommand.h"
#include "metaserver/SendBudgets.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CLobbyGame;
class CMetaserverDatabase;

// What the read of a stored game found, for the main thread to answer with.
struct SStoredGameRead
{
	SStoredGameRead();
	SStoredGameRead(SStoredGameRead&&) noexcept;
	SStoredGameRead& operator=(SStoredGameRead&&) noexcept;
	~SStoredGameRead();

	// The game with its saved game, to send; null when none is sent.
	std::unique_ptr<CLobbyGame> game;
	// Refused as beyond what the account may be sent now: the user is told to try again shortly.
	bool busy = false;
	// Beyond what the server may send now: the fetch waits, unanswered, to be read again once it fits.
	bool waiting = false;
	// The lines for the log, with their source lines: a reading thread writes no log.
	std::vector<std::pair<int, std::string>> log;
};

// What a fetch costs the send budgets and what it paid of it so far, kept while it waits for them.
struct SFetchCharge
{
	// What every fetch costs at least, however small its game: the database's work counts too.
	static constexpr uint64_t LEAST = 64 * 1024;

	// What the fetch costs as far as is known: the least until its game's size is read, then that size.
	uint64_t owed = LEAST;
	uint64_t paid = 0;

	uint64_t GetDue() const { return owed > paid ? owed - paid : 0; }
};

class CStoredGameRequest : public CMetaserverCommand
{
public:
	CStoredGameRequest(const CStoredGameRequest& other);
	~CStoredGameRequest() override;

	// The user fields, then "game".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side: the checked user's fetch goes to the server's reader of stored games, which answers it once
	// read; one beyond the fetches that may wait is refused as busy at once.
	void Execute() override;

	// Any one thread at a time: reads the game of the id for the account, when he may have it. An id without a
	// saved game gives the game alone. The saved game is taken as it is stored, packed; one too large for an
	// answer is not read, nor one beyond what the account may be sent now (every fetch costs at least 64 KiB,
	// paid before the database is asked whatever it answers, so that a small game, or one the user may not have,
	// too is asked for at a bounded rate), which is refused as busy; one beyond what the server may send now
	// waits, keeping in the charge what it paid and what it costs. One that is no base64 text or no packed game
	// is not sent, as on a failure of the database. The fetch leaves that reserve of the server's budget.
	SStoredGameRead Read(CMetaserverDatabase& database, CSendBudgets& budgets, int32_t account, CSendBudgets::EReserve reserve, SFetchCharge& charge) const;
	// Main thread: logs what the read found and answers the user: the game, or that the lobby is busy.
	void Answer(const SStoredGameRead& read) const;
	// Main thread: the fetch is refused as busy, unread.
	void RefuseAsBusy() const;

	// Only the game's id counts.
	const CLobbyGame& GetGame() const { return *m_Game; }

protected:
	explicit CStoredGameRequest(int type);
	// Holds a copy of the game.
	CStoredGameRequest(int type, const CLobbyGame& game, std::string user, std::string_view password);

	// Whether an administrator may have another's game.
	virtual bool IsForAdministrators() const = 0;
	// The answer carrying the game.
	virtual CCommand* MakeReply(const CLobbyGame& game) const = 0;
	// What the log says after the user's name when the database fails.
	virtual const char* GetFailureText() const = 0;

private:
	// Whether the account may have the game of that creator.
	bool MayHave(CMetaserverDatabase& database, const std::string& creator, int32_t account) const;
	// The lines of a fetch beyond what may be sent now.
	void NoteBusy(SStoredGameRead& read) const;
	// Pays what the fetch costs, as far as is known, less what it paid; false, with the read noted busy or
	// waiting, when the budgets lack it.
	bool Pay(CSendBudgets& budgets, int32_t account, CSendBudgets::EReserve reserve, SFetchCharge& charge, SStoredGameRead& read) const;

	std::unique_ptr<CLobbyGame> m_Game;
};
