/*
 * Gives a bare message its own line type; writing, reading and display come from the base line.
 */
#include "chat/SystemChatLine.h"

#include "script/Keywords.h"

CSystemChatLine::CSystemChatLine(std::string message)
	: CChatLine(std::move(message))
{
}

int CSystemChatLine::GetType() const
{
	return KEYWORD_SYSTEMMESSAGE;
}

std::unique_ptr<CChatLine> CSystemChatLine::Clone() const
{
	return std::make_unique<CSystemChatLine>(*this);
}
