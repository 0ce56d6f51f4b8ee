// A line sent in a country's name in a running game (a lag pause, a country annexed): the personal
// line's fields and the country's identity and name.
#pragma once

#include "chat/PersonalChatLine.h"

#include <cstdint>

class CCountryChatLine : public CPersonalChatLine
{
public:
	CCountryChatLine() = default;
	CCountryChatLine(int32_t identity, std::string name, std::string message, std::string user,
		std::vector<std::string> receivers, bool toAllUsers);

	// The personal members, then "identity" and "name".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	int GetType() const override;
	std::unique_ptr<CChatLine> Clone() const override;
	// "user (name)*: message", or "user (name): message" to all users; the personal text without a name.
	std::string GetText() const override;

	int32_t GetIdentity() const { return m_Identity; }
	const std::string& GetName() const { return m_Name; }

private:
	int32_t m_Identity = -1;
	std::string m_Name;
};
