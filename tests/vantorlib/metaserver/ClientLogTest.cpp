// The bounds of the lines clients cause in the lobby's log: what an operator needs to see an attack on an account
// is written or summed under the account's name, however many addresses flood the log beside it.
#include "CapturedLog.h"
#include "core/LogChannels.h"
#include "metaserver/ClientLog.h"
#include "metaserver/LoginQueueLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace
{
	using Clock = CClientLog::Clock;

	// A loopback address in network byte order: 127.network.0.host.
	uint32_t Address(int network, int host)
	{
		return 0x7Fu | static_cast<uint32_t>(network) << 8 | static_cast<uint32_t>(host) << 24;
	}

	// The lines that name the text, and the counts of the count lines that begin so.
	struct SNamed
	{
		std::size_t written = 0;
		std::size_t counted = 0;
		std::vector<std::string> countLines;
	};
	SNamed Named(const std::vector<std::string>& lines, const std::string& text, const std::string& countLine)
	{
		SNamed named;
		for (const std::string& line : lines)
		{
			unsigned long more = 0;
			if (line.find(text) != std::string::npos)
				++named.written;
			else if (const std::size_t at = line.find(countLine); at != std::string::npos && std::sscanf(line.c_str(), "%lu more", &more) == 1)
			{
				named.counted += more;
				named.countLines.push_back(line);
			}
		}
		return named;
	}
}

// Junk and unknown names from 200 addresses spend the bound of all addresses before 48 wrong passwords for one account
// from 48 addresses of 3 networks come: each of those is written or summed for the account, with its addresses and
// networks, and the account's first lines are written whole.
TEST(ClientLog, FailedLoginsForAnAccountAreWrittenOrSummedForItWhateverTheFloodOfAddresses)
{
	CCapturedLog log;
	CLoginQueueLog lines;
	const Clock::time_point start = Clock::now();
	for (int round = 0; round < 10; ++round)
	{
		for (int host = 0; host < 200; ++host)
			lines.Write(Address(200, host), "nobody" + std::to_string(host), false, 1, "Failed login from junk: no such account", start);
	}
	for (int guess = 0; guess < 48; ++guess)
		lines.Write(Address(1 + guess % 3, guess), "victim", true, 2, "Failed login for account victim: wrong password", start);
	lines.Flush(start + std::chrono::seconds(61));

	const SNamed victim = Named(log.On(LOG_METASERVER), "for account victim", "more failed or refused logins for user victim within a minute");
	EXPECT_EQ(victim.written, CLoginQueueLog::LINES_PER_MINUTE);
	EXPECT_EQ(victim.written + victim.counted, 48u);
	ASSERT_EQ(victim.countLines.size(), 1u);
	EXPECT_NE(victim.countLines.front().find(", from 43 addresses of 3 networks"), std::string::npos) << victim.countLines.front();
}

// A refusal of another's game by a logged-in account is written whole beside junk from a thousand addresses: accounts
// and addresses each have their bound for all of them. Beyond the bound of all accounts an account's lines are summed
// in its own count line, never in the count of lines left out.
TEST(ClientLog, LinesAboutAccountsHaveABoundOfTheirOwnAndAreNeverLeftOutUnnamed)
{
	CCapturedLog log;
	CClientLog lines("lines about requests", 20, 100);
	const Clock::time_point start = Clock::now();
	for (int host = 0; host < 1000; ++host)
	{
		for (int i = 0; i < 3; ++i)
			lines.Write(CClientLog::AddressClient(Address(50 + host / 250, host % 250)), "junk", 1, "Junk from an address", start);
	}
	for (int i = 0; i < 8; ++i)
		lines.Write(CClientLog::AccountClient("mallory"), "games", 2, "User mallory may not remove the game of victim", start);
	// Ten accounts more, thirty lines each: beyond the bound of all accounts.
	for (int account = 0; account < 10; ++account)
	{
		for (int i = 0; i < 30; ++i)
			lines.Write(CClientLog::AccountClient("busy" + std::to_string(account)), "games", 3, "A line of busy" + std::to_string(account), start);
	}
	lines.Flush(start + std::chrono::seconds(61));

	const std::vector<std::string> written = log.On(LOG_METASERVER);
	EXPECT_EQ(Named(written, "may not remove the game of victim", "from user mallory").written, 8u);
	std::size_t busy = 0;
	for (int account = 0; account < 10; ++account)
	{
		const std::string name = "busy" + std::to_string(account);
		const SNamed named = Named(written, "A line of " + name, "more lines about requests from user " + name + " within a minute");
		busy += named.written;
		EXPECT_EQ(named.written + named.counted, 30u) << name;
	}
	EXPECT_EQ(busy, 100u - 8u) << "the accounts' own bound";
	EXPECT_EQ(Named(written, "Junk from an address", "left out").written, 100u) << "the addresses' bound";
	EXPECT_EQ(std::count_if(written.begin(), written.end(),
				  [](const std::string& line) { return line.starts_with("2900 lines about requests left out within a minute"); }),
		1);
}

namespace
{
	// The bytes the lines take in the log file: "[source:line]: text", a line number of four digits at most.
	std::size_t FileBytes(const std::vector<SLoggedLine>& lines)
	{
		std::size_t bytes = 0;
		for (const SLoggedLine& line : lines)
			bytes += line.sourceFile.size() + 8 + line.text.size() + (line.text.ends_with('\n') ? 0 : 1);
		return bytes;
	}
}

// Thousands of accounts and addresses, each far beyond its own bound every minute, with the longest lines each log
// writes: the lines of a minute stay within the bounds of the three kinds (addresses, counts included; accounts;
// the accounts' count lines), each with one line more for what it left out, and the day's worst case follows.
TEST(ClientLog, TheLinesOfAMinuteStayWithinTheBoundsOfTheirKindsHoweverManyAccountsAndAddressesWrite)
{
	constexpr int CLIENTS = 2000;
	constexpr int LINES_EACH = 8;
	constexpr int MINUTES = 3;
	const std::string longestName(32, 'n');
	const struct
	{
		const char* counted;
		std::size_t linesPerMinute;
		const char* relation;
		std::string line;
	} logs[] = {
		{"failed or refused logins", CLoginQueueLog::LINES_PER_MINUTE, "for",
			"Login from 255.255.255.255 for account " + longestName + " refused: too many failed logins, 3600 seconds to wait"},
		// A channel's name is a text of the longest a client may send.
		{"lines about requests", 20, "from", "User " + longestName + " joined channel " + std::string(500, 'c')},
	};
	std::size_t worstDay = 0;
	for (const auto& kind : logs)
	{
		CClientLog lines(kind.counted, kind.linesPerMinute, CClientLog::SERVER_LINES_PER_MINUTE, kind.relation);
		const Clock::time_point start = Clock::now();
		std::size_t worstMinute = 0;
		for (int minute = 0; minute < MINUTES; ++minute)
		{
			CCapturedLog log;
			const Clock::time_point now = start + std::chrono::minutes(minute);
			for (int i = 0; i < LINES_EACH; ++i)
			{
				for (int client = 0; client < CLIENTS; ++client)
				{
					const uint32_t address = Address(100 + client / 250, client % 250);
					lines.Write(CClientLog::AddressClient(address), "metaservercommands", 1, kind.line, now);
					lines.Write(CClientLog::AccountClient(longestName + std::to_string(client)), "metaservercommands", 2, kind.line, now, address);
				}
			}
			lines.Flush(now + std::chrono::seconds(59));
			const std::vector<SLoggedLine> written = log.Lines();
			EXPECT_LE(written.size(), 3 * (CClientLog::SERVER_LINES_PER_MINUTE + 1)) << kind.counted << ", minute " << minute;
			worstMinute = std::max(worstMinute, FileBytes(written));
		}
		const std::size_t day = worstMinute * 60 * 24;
		std::cout << "The " << kind.counted << " of the lobby's log: at most " << worstMinute << " bytes a minute, " << day / 1000000
				  << " MB a day" << std::endl;
		worstDay += day;
	}
	std::cout << "Both together: " << worstDay / 1000000 << " MB a day at most" << std::endl;
	EXPECT_LT(worstDay, std::size_t{2000} * 1000 * 1000);
}

// Beyond the bound of the accounts' count lines their counts are summed in one line, which names the account with
// the most.
TEST(ClientLog, BeyondTheBoundOfTheAccountsCountLinesTheAccountWithTheMostIsNamed)
{
	CCapturedLog log;
	CLoginQueueLog lines;
	const Clock::time_point start = Clock::now();
	for (int account = 0; account < 1000; ++account)
	{
		for (int i = 0; i < 7; ++i)
			lines.Write(Address(10 + account / 250, account % 250), "spread" + std::to_string(account), true, 1, "Failed login: wrong password", start);
	}
	for (int guess = 0; guess < 60; ++guess)
		lines.Write(Address(9, guess), "victim", true, 2, "Failed login for account victim: wrong password", start);
	lines.Flush(start + std::chrono::seconds(61));
	lines.Flush(start + std::chrono::seconds(122));

	const std::vector<std::string> written = log.On(LOG_METASERVER);
	const auto count = [&written](const std::string& part) {
		return std::count_if(written.begin(), written.end(), [&part](const std::string& line) { return line.find(part) != std::string::npos; });
	};
	EXPECT_EQ(count("more failed or refused logins for user "), static_cast<std::ptrdiff_t>(CClientLog::SERVER_LINES_PER_MINUTE));
	ASSERT_EQ(count("failed or refused logins left out within a minute: too many for the log, the most, "), 1);
	EXPECT_EQ(count("more failed or refused logins for user victim within a minute") + count("the most, 60, for user victim"), 1)
		<< "the account with the most is named";
}
