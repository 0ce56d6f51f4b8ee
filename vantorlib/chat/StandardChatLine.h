// What a player typed, shown after his name in yellow; a line without a user shows its message alone.
#pragma once

#include "chat/ChatLine.h"

class CStandardChatLine : public CChatLine
{
public:
	CStandardChatLine() = default;
	CStandardChatLine(std::string message, std::string user);

	// The message, then "user" only when there is one.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	int GetType() const override;
	std::unique_ptr<CChatLine> Clone() const override;
	// The message, the user name limited.
	void LimitForeign() override;
	std::string GetText() const override;

	const std::string& GetUser() const { return m_User; }

private:
	std::string m_User;
};
