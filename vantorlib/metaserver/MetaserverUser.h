// A user logged in to the lobby server: who he is, the password digest he logged in with, where his
// client is, how long he has been idle, the chat channel he is in, and what he types.
#pragma once

#include <cstdint>
#include <string>

class CLobbyGame;
class CMetaserverChannel;

class CMetaserverUser
{
public:
	// The machine is the connection the user logged in over; his commands count only from there.
	CMetaserverUser(std::string name, std::string digest, int32_t id, uint32_t host, uint16_t port, std::string salt,
		int32_t machine = 0);

	const std::string& GetName() const { return m_Name; }
	const std::string& GetPasswordDigest() const { return m_PasswordDigest; }
	int32_t GetId() const { return m_Id; }
	uint32_t GetHost() const { return m_Host; }
	uint16_t GetPort() const { return m_Port; }
	int32_t GetMachine() const { return m_Machine; }
	const std::string& GetSalt() const { return m_Salt; }
	// The kind of user (ELobbyUserType) his login found.
	int32_t GetUserType() const { return m_UserType; }
	void SetUserType(int32_t type) { m_UserType = type; }
	// Seconds without a checked command.
	int32_t GetActivity() const { return m_Activity; }
	void SetActivity(int32_t activity) { m_Activity = activity; }
	// Every checked command of the user starts his idle count again.
	void ResetActivity() { m_Activity = 0; }
	CMetaserverChannel* GetChannel() const { return m_Channel; }

	// Joins the channel with the password; once in, the user leaves his former channel. A wrong
	// password is answered "Bad password, very bad." and the user stays where he was. A channel a
	// user made goes when its last member leaves.
	bool JoinChannel(CMetaserverChannel& channel, const std::string& password);
	// Everything the user types: "/join" (also "/Join", "/J", "/j") with a channel name and a password
	// joins that channel, making it when there is none and the user and the server may make one more;
	// other text goes to his channel. His account types at the rate of a chat: the lines beyond it are
	// dropped, the first of a run answered and the run logged when it starts and with its count when it ends.
	void HandleText(const std::string& text);
	// A line to every member of the channel, the user included; a slash command is answered
	// "Illegal Command!" to him alone.
	void Say(CMetaserverChannel& channel, const std::string& text);
	// The user goes into a game: he leaves his channel and joins the game's players.
	void JoinGame(CLobbyGame& game);
	// Run when the user leaves the server: he leaves his channel, and with the default game his
	// games in the database are tidied (unstarted ones deleted, running ones saved).
	void CleanUp();
	// A chat line to this user alone.
	void SendChat(const std::string& text, bool flag) const;

private:
	void JoinOrMakeChannel(const std::string& name, const std::string& password);
	// Leaves the channel, which goes when it was a user's and is empty now.
	void LeaveChannel(CMetaserverChannel& channel);
	void CleanUpGames() const;

	std::string m_Name;
	std::string m_PasswordDigest;
	int32_t m_Id;
	uint32_t m_Host;
	uint16_t m_Port;
	std::string m_Salt;
	int32_t m_Machine;
	int32_t m_UserType = 0;
	int32_t m_Activity = 0;
	CMetaserverChannel* m_Channel = nullptr;
};
