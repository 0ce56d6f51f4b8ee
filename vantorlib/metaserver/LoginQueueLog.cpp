/*
 * Files each line about a login under the account while that is remembered, otherwise under the
 * address.
 */
#include "metaserver/LoginQueueLog.h"

void CLoginQueueLog::Write(uint32_t host, int sourceLine, const std::string& text, Clock::time_point now)
{
	m_Lines.Write(CClientLog::AddressClient(host), "metaservercommands", sourceLine, text, now);
}

void CLoginQueueLog::Write(uint32_t host, const std::string& account, bool exists, int sourceLine, const std::string& text, Clock::time_point now)
{
	// A full table still refreshes accounts it holds but takes no new ones until Flush drops old
	// entries.
	if (exists && (m_Accounts.size() < MAX_ACCOUNTS || m_Accounts.contains(account)))
		m_Accounts[account] = now;
	if (!m_Accounts.contains(account))
		return Write(host, sourceLine, text, now);
	m_Lines.Write(CClientLog::AccountClient(account), "metaservercommands", sourceLine, text, now, host);
}

void CLoginQueueLog::Flush(Clock::time_point now)
{
	m_Lines.Flush(now);
	std::erase_if(m_Accounts, [now](const auto& account) { return now - account.second >= ACCOUNT_MEMORY; });
}
