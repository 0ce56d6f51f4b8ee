// A notice of the program in the chat (a player kicked, banned or lost): its message alone.
#pragma once

#include "chat/ChatLine.h"

class CSystemChatLine : public CChatLine
{
public:
	CSystemChatLine() = default;
	explicit CSystemChatLine(std::string message);

	int GetType() const override;
	std::unique_ptr<CChatLine> Clone() const override;
};
