/*
 * Maps a keyword to a new line object; null tells the caller that the member is not a line.
 */
#include "chat/ChatLineFactory.h"

#include "chat/CountryChatLine.h"
#include "chat/StandardChatLine.h"
#include "script/Keywords.h"

std::unique_ptr<CChatLine> CreateChatLine(int keyword)
{
	switch (keyword)
	{
	// Both keywords give the same class.
	case KEYWORD_STANDARDCHATMESSAGE:
	case KEYWORD_SYSTEMMESSAGE:
		return std::make_unique<CStandardChatLine>();
	case KEYWORD_PERSONALMESSAGE:
		return std::make_unique<CPersonalChatLine>();
	case KEYWORD_COUNTRYCHAT:
		return std::make_unique<CCountryChatLine>();
	default:
		return nullptr;
	}
}
