// A line a player sends to chosen players, or to all of them: his name, the receivers and whether
// it went to everyone.
#pragma once

#include "chat/ChatLine.h"

#include <vector>

class CPersonalChatLine : public CChatLine
{
public:
	CPersonalChatLine() = default;
	CPersonalChatLine(std::string message, std::string user, std::vector<std::string> receivers, bool toAllUsers);

	// The message, "alluserlist", "user" only when there is one, then one "userslist" per receiver.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	int GetType() const override;
	std::unique_ptr<CChatLine> Clone() const override;
	// The message, the user name and the receivers' names limited.
	void LimitForeign() override;
	// "user> message", "user*> message" to all users, the message alone without a user.
	std::string GetText() const override;

	const std::string& GetUser() const { return m_User; }
	const std::vector<std::string>& GetReceivers() const { return m_Receivers; }
	bool IsToAllUsers() const { return m_ToAllUsers; }

private:
	bool m_ToAllUsers = false;
	std::string m_User;
	std::vector<std::string> m_Receivers;
};
