#include "EnetTestSupport.h"
#include "NetworkTestSupport.h"

#include "network/CommandStream.h"
#include "network/GameInfo.h"
#include "network/HostServer.h"
#include "network/Session.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>

namespace
{
	using CSteady = std::chrono::steady_clock;

	constexpr int FLOOD_JOINS = 1000;
	// The flood lasts this long at least, and longer on a busy machine, until the host has both admitted and refused
	// some of it, or until the most.
	constexpr double FLOOD_SECONDS = 2.0;
	constexpr double MOST_FLOOD_SECONDS = 30.0;

	// What the flooding process saw.
	struct SFloodReport
	{
		int connected = 0;
		int admitted = 0;
		int refused = 0;
	};

	// A second address of this machine: every 127.x.x.x address is the loopback.
	uint32_t FloodAddress()
	{
		return htonl(0x7F000002);
	}

	// The flooding machine: one ENet host at the flood address asks to join with every one of its
	// peers at once, as often as the host lets a connection through, until the time is up and the host has
	// answered it both ways.
	SFloodReport Flood(uint16_t port, const std::vector<uint8_t>& joinRequest)
	{
		SFloodReport report;
		ENetAddress own{FloodAddress(), 0};
		ENetHost* host = enet_host_create(&own, FLOOD_JOINS, 2, 0, 0);
		if (host == nullptr)
			return report;
		ENetAddress target{LoopbackAddress(), port};
		for (int i = 0; i < FLOOD_JOINS; ++i)
			enet_host_connect(host, &target, 2, 0);
		const auto start = CSteady::now();
		const auto seconds = [&start] { return std::chrono::duration<double>(CSteady::now() - start).count(); };
		ENetEvent event;
		while (seconds() < MOST_FLOOD_SECONDS &&
			   (seconds() < FLOOD_SECONDS || report.admitted < CHostServer::MAX_MACHINES_PER_ADDRESS || report.refused == 0))
		{
			while (enet_host_service(host, &event, 5) > 0)
			{
				if (event.type == ENET_EVENT_TYPE_CONNECT)
				{
					++report.connected;
					enet_peer_send(event.peer, 1,
						enet_packet_create(joinRequest.data(), joinRequest.size(), ENET_PACKET_FLAG_RELIABLE));
				}
				else if (event.type == ENET_EVENT_TYPE_RECEIVE)
				{
					SRawPacket packet;
					packet.channel = event.channelID;
					packet.bytes.assign(event.packet->data, event.packet->data + event.packet->dataLength);
					if (packet.IsControl() && packet.Kind() == 0)
						++report.admitted;
					if (packet.IsControl() && packet.Kind() == 20)
						++report.refused;
					enet_packet_destroy(event.packet);
				}
			}
		}
		enet_host_destroy(host);
		return report;
	}

	double CpuSeconds()
	{
		rusage usage{};
		getrusage(RUSAGE_SELF, &usage);
		return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
			static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
	}
}

// A thousand join requests from one address while an honest machine joins: the host refuses the
// flood past its caps, the honest machine keeps its connection and its commands still come back at
// once, and the host spends little time and memory on the flood.
TEST(HostFlood, ThousandJoinsFromOneAddressAreRefusedPastTheCapsWhileAnHonestClientPlays)
{
	CTestCommandRegistry registry;
	CLogCapture* log = CLogCapture::Install();
	CSession hostSession(CGameInfo("host", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1));
	hostSession.SetVersion(GameVersion());
	const uint16_t port = hostSession.GetPort();
	const std::vector<uint8_t> joinRequest = RawWithVersion(8, GameVersion());

	int reportPipe[2];
	ASSERT_EQ(pipe(reportPipe), 0);
	const pid_t flooder = fork();
	ASSERT_GE(flooder, 0);
	if (flooder == 0)
	{
		close(reportPipe[0]);
		const SFloodReport report = Flood(port, joinRequest);
		const ssize_t written = write(reportPipe[1], &report, sizeof(report));
		_exit(written == sizeof(report) ? 0 : 1);
	}
	close(reportPipe[1]);

	const double cpuBefore = CpuSeconds();
	const std::size_t heapBefore = mallinfo2().uordblks;
	CRawPeer honest;
	honest.Connect(port);
	bool joined = false;
	int sent = 0;
	double longestRoundTrip = 0.0;
	CSteady::time_point sentAt;
	CSteady::time_point relayedAt;
	bool waiting = false;
	// The host serves until the flooder has reported, and half a second more.
	const auto start = CSteady::now();
	const auto seconds = [&start] { return std::chrono::duration<double>(CSteady::now() - start).count(); };
	double reportedAt = -1.0;
	while (seconds() < MOST_FLOOD_SECONDS + 5.0 && (reportedAt < 0.0 || seconds() < reportedAt + 0.5))
	{
		pollfd reported{reportPipe[0], POLLIN, 0};
		if (reportedAt < 0.0 && poll(&reported, 1, 0) > 0)
			reportedAt = seconds();
		hostSession.Update();
		honest.Pump();
		if (!joined && honest.IsConnected())
		{
			honest.Send(1, joinRequest);
			joined = true;
		}
		// One command at a time, at a player's pace: the next goes 10 ms after the host relayed the last one back,
		// so that the time measured is the host's, not that of a client sending as fast as it can.
		if (honest.HasControl(18))
		{
			const CSteady::time_point now = CSteady::now();
			if (waiting && honest.Commands().size() == static_cast<std::size_t>(sent))
			{
				longestRoundTrip = std::max(longestRoundTrip, std::chrono::duration<double>(now - sentAt).count());
				relayedAt = now;
				waiting = false;
			}
			if (!waiting && (sent == 0 || now - relayedAt >= std::chrono::milliseconds(10)))
			{
				sentAt = now;
				honest.Send(0, WriteCommandBinary(CTestCommand(KEYWORD_STARTGAME, ++sent)));
				waiting = true;
			}
		}
	}
	const double hostCpu = CpuSeconds() - cpuBefore;
	const double servedSeconds = seconds();
	const double heapGrowth = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(heapBefore);

	SFloodReport report;
	ASSERT_EQ(read(reportPipe[0], &report, sizeof(report)), static_cast<ssize_t>(sizeof(report)));
	close(reportPipe[0]);
	int status = 0;
	waitpid(flooder, &status, 0);
	EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

	std::cout << "Flood of " << FLOOD_JOINS << " joins: " << report.connected << " connections got through, "
			  << report.admitted << " admitted, " << report.refused << " refused; host CPU time " << hostCpu
			  << " s, heap growth " << heapGrowth / (1024.0 * 1024.0) << " MiB; honest client: " << sent
			  << " commands, longest round trip " << longestRoundTrip << " s" << std::endl;

	EXPECT_TRUE(honest.HasControl(0)) << "the honest client was admitted";
	EXPECT_FALSE(honest.IsDisconnected());
	EXPECT_GT(sent, 10);
	EXPECT_LT(longestRoundTrip, 0.5);
	EXPECT_EQ(report.admitted, CHostServer::MAX_MACHINES_PER_ADDRESS) << "the flood is admitted up to the address cap";
	EXPECT_GT(report.refused, 0);
	EXPECT_EQ(hostSession.GetMachines().GetCount(), 2 + CHostServer::MAX_MACHINES_PER_ADDRESS);
	EXPECT_GT(log->Count("client refused") + log->Count("Too many connections waiting"), 0);
	// Generous bounds for a loaded machine: the flood costs a small part of these.
	EXPECT_LT(hostCpu, 2.0 * servedSeconds / (FLOOD_SECONDS + 0.5));
	EXPECT_LT(heapGrowth, 32.0 * 1024 * 1024);
	CLogCapture::Remove();
}
