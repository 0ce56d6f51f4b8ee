// What a view of a chat buffer implements to hear of each line the buffer takes.
#pragma once

class CChatLine;

class CChatBufferListener
{
public:
	virtual ~CChatBufferListener() = default;
	// The buffer's own copy of the new line; it lives as long as the buffer keeps it.
	virtual void OnChatLine(const CChatLine& line) = 0;
};
