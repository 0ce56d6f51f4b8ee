// What a chat buffer asks before a line another machine sent may reach it: whether that machine may write the line
// (under the name the line carries, at the rate it writes). The host asks it of every client's line for the buffer.
#pragma once

#include <cstdint>

class CChatLine;

class CChatSenderCheck
{
public:
	virtual ~CChatSenderCheck() = default;
	// Whether the line from that machine may be shown and relayed; a refusal is the check's to log.
	virtual bool MayPost(int32_t machine, const CChatLine& line) = 0;
};
