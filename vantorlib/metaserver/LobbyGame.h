// A game on the lobby server, announced, running or stored: who made it, where it is hosted, its
// players, its ladder flag and password, and the stored saved game itself.
#pragma once

#include "network/DateTimeText.h"
#include "script/Persistent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CByteBuffer;

// Where a lobby game stands; the database keeps the names.
enum ELobbyGameStatus : int32_t
{
	LOBBY_GAME_NEW = 0,
	LOBBY_GAME_RUNNING = 1,
	LOBBY_GAME_FINNISHED = 2,
	LOBBY_GAME_SAVED = 3,
	LOBBY_GAME_SAVED_LOBBY = 4,
	LOBBY_GAME_PUBL_SAVED_LOBBY = 5,
};

// The game types a lobby game is announced with.
enum ELobbyGameType : int32_t
{
	LOBBY_GAME_NORMAL = 1,
	LOBBY_GAME_TOURNAMENT = 3,
};

// What a game's password reads as on the lobby server and in everything it sends: the game has one.
// The password itself stays with the game's host, who checks it when a player joins.
inline constexpr const char* LOBBY_GAME_PASSWORD_MARK = "*";

class CLobbyGame : public CPersistent
{
public:
	CLobbyGame();
	CLobbyGame(int32_t type, uint32_t address, int32_t port, std::string name, std::string creator, bool ladder,
		std::string password, const CDateTimeFields& dateTime);
	// Copies every member and the stored game, but not the players: the copy starts without any.
	CLobbyGame(const CLobbyGame& other);
	CLobbyGame& operator=(const CLobbyGame&) = delete;
	~CLobbyGame() override;

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Takes the user out of the player list (the first entry of that name); the creator leaving is
	// noted even when he is not in the list.
	void RemoveUser(const std::string& name);
	void AddUser(std::string name) { m_Users.push_back(std::move(name)); }
	const std::vector<std::string>& GetUsers() const { return m_Users; }

	// The stored game; null when the record carries none.
	const CByteBuffer* GetGame() const { return m_Game.get(); }
	void SetGame(std::unique_ptr<CByteBuffer> game);

	const std::string& GetName() const { return m_Name; }
	const std::string& GetCreator() const { return m_Creator; }
	const std::string& GetPassword() const { return m_Password; }
	bool HasPassword() const { return !m_Password.empty(); }
	// Keeps only whether the game has a password: a password becomes LOBBY_GAME_PASSWORD_MARK.
	void HidePassword();
	int32_t GetStatus() const { return m_Status; }
	void SetStatus(int32_t status) { m_Status = status; }
	int32_t GetType() const { return m_Type; }
	uint32_t GetAddress() const { return m_Address; }
	int32_t GetPort() const { return m_Port; }
	int32_t GetIdentity() const { return m_Identity; }
	void SetIdentity(int32_t identity) { m_Identity = identity; }
	bool IsLadder() const { return m_Ladder; }
	const CDateTimeFields& GetDateTime() const { return m_DateTime; }
	void SetDateTime(const CDateTimeFields& dateTime) { m_DateTime = dateTime; }
	std::string GetDateTimeText() const { return FormatLobbyDateTime(m_DateTime); }
	bool HasCreatorLeft() const { return m_CreatorLeft; }

private:
	std::vector<std::string> m_Users;
	std::unique_ptr<CByteBuffer> m_Game;
	int32_t m_Status = LOBBY_GAME_NEW;
	int32_t m_Type = 0;
	uint32_t m_Address = 0;
	int32_t m_Port = 0;
	std::string m_Name;
	std::string m_Creator;
	int32_t m_Identity = 0;
	bool m_Ladder = true;
	std::string m_Password;
	CDateTimeFields m_DateTime;
	bool m_CreatorLeft = false;
};

// A game of the created games table (0 id, 1 name, 2 creator, 4 ladder, 5 password, 6 datetime,
// 7 type) in the given status, hosted nowhere; its password hidden.
std::unique_ptr<CLobbyGame> LobbyGameFromRow(const std::vector<std::string>& row, int32_t status);
// The same in the status its row names in column 3.
std::unique_ptr<CLobbyGame> LobbyGameFromRow(const std::vector<std::string>& row);
// "NEW" to "PUBL_SAVED_LOBBY"; empty for a number outside the table.
std::string LobbyGameStatusName(int32_t status);
// 1 to 5 for the names of the table; 0 for anything else, "NEW" included.
int32_t LobbyGameStatusFromName(const std::string& name);
// "VELMAR_TOURNY" for a tournament, "VELMAR_NORMAL" for every other type.
std::string LobbyGameTypeName(int32_t type);
// A tournament for "VELMAR_TOURNY", a normal game for anything else.
int32_t LobbyGameTypeFromName(const std::string& name);
