// One user's row in the lobby's user lists, the ladder and user searches: name, kind of user,
// whether he is logged in or banned, and his ladder standing.
#pragma once

#include "script/Persistent.h"

#include <cstdint>
#include <string>
#include <vector>

// The kinds of lobby users.
enum ELobbyUserType : int32_t
{
	LOBBY_USER_ORDINARY = 0,
	LOBBY_USER_STAFF = 1,
	LOBBY_USER_ADMINISTRATOR = 2,
};

class CLobbyUserInfo : public CPersistent
{
public:
	// A row made for reading: empty, with no ladder standing (every ladder value -1).
	CLobbyUserInfo();
	// A row from the database: the ladder values start at 0.
	CLobbyUserInfo(std::string name, int32_t id, int32_t type, bool loggedIn, bool banned);

	// A user's row of the default game's "users" (0 id, 1 username, 3 idletime, 4 type, 5 status) or of
	// the game's users (0 id, 5 username, 7 type, 8 status, 9 idletime). The type "administrator" is 2,
	// "kestrun" 1, anything else 0; he is logged in when the idletime is 1. Ladder values 0.
	static CLobbyUserInfo FromUserRow(const std::vector<std::string>& row, bool defaultGame);

	// The ladder values are written only when the row has a score (not -1).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The ladder standing: games started, finished, won, lost and drawn, the score and the rank.
	struct SLadder
	{
		int32_t started = -1;
		int32_t finish = -1;
		int32_t win = -1;
		int32_t loss = -1;
		int32_t draw = -1;
		int32_t score = -1;
		int32_t rank = -1;

		bool operator==(const SLadder&) const = default;
	};

	const std::string& GetName() const { return m_Name; }
	int32_t GetId() const { return m_Id; }
	int32_t GetType() const { return m_Type; }
	bool IsLoggedIn() const { return m_LoggedIn; }
	bool IsBanned() const { return m_Status == 1; }
	const SLadder& GetLadder() const { return m_Ladder; }
	void SetLadder(const SLadder& ladder) { m_Ladder = ladder; }
	// The ladder columns of a user's row joined with his ladder row (7 started, 8 finnished, 9 won,
	// 10 lost, 11 draw, 12 score, a real number cut to a whole one), with the rank; missing ones are 0.
	void SetLadderFromRow(const std::vector<std::string>& row, int32_t rank);

private:
	std::string m_Name;
	int32_t m_Type = LOBBY_USER_ORDINARY;
	bool m_LoggedIn = false;
	// 1 banned, 0 not.
	int32_t m_Status = 0;
	SLadder m_Ladder;
	// The database id; not written.
	int32_t m_Id = 0;
};
