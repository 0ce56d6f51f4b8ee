#include "metaserver/LoginQueueLog.h"

void CLoginQueueLog::Write(uint32_t host, int sourceLine, const std::string& text, Clock::time_point now)
{
	m_Lines.Write(CClientLog::AddressClient(host), "metaservercommands", sourceLine, text, now);
}
