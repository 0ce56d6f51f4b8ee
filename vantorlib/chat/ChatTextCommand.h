// "chat_message": a line of chat to a channel, or a whisper (channel -1) to one receiver, which the host sends to the
// whisper's two machines alone.
#pragma once

#include "chat/ChatCommand.h"

#include <cstdint>

class CChatTextCommand : public CChatCommand
{
public:
	CChatTextCommand();
	CChatTextCommand(std::string message, int32_t sender, int32_t channel, int colour, bool timeStamp, int32_t receiver);

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// A whisper names its receiver's machine.
	bool IsValid() const override;
	// Only in the sender machine's own name, in the colours players type.
	bool IsAllowedFrom(int32_t machine) const override;
	int32_t GetPrivateReceiver() const override;

	const std::string& GetMessage() const { return m_Message; }
	int32_t GetSender() const { return m_Sender; }
	int32_t GetChannel() const { return m_Channel; }
	int GetColour() const { return m_Colour; }
	int32_t GetReceiver() const { return m_Receiver; }

private:
	std::string m_Message;
	int32_t m_Sender = -1;
	int32_t m_Channel = -1;
	int m_Colour = 0;
	bool m_TimeStamp = true;
	int32_t m_Receiver = -1;
};
