// Chat latency of the lobby server: a thousand clients in rooms of fifty, each saying a line every two
// seconds; how long a line takes from its sender to each member of the room.
#include "LobbyCommandsRegistered.h"
#include "LobbyLoadClients.h"
#include "LobbyProcess.h"
#include "TempDir.h"

#include "chat/ChatLine.h"
#include "lobbyserver/SqliteDatabase.h"
#include "metaserver/DistributeChatCommand.h"
#include "metaserver/LobbyMessageCommand.h"

#include <benchmark/benchmark.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

namespace
{
	// A thousand clients at one line every two seconds send about 500 lines a second, some 10,000
	// over the 20 seconds, and each goes out to a room of fifty.
	constexpr std::size_t CHAT_BENCH_CLIENTS = 1000;
	constexpr std::size_t CHAT_BENCH_ROOM = 50;
	constexpr double CHAT_BENCH_PERIOD = 2.0;
	constexpr double CHAT_BENCH_SECONDS = 20.0;

	// Sender and receivers live in this one process, so stamps from the steady clock can be
	// compared directly.
	double ChatBenchNow()
	{
		return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
	}

	// The latencies in milliseconds of the lines each client was told since the last call: each line
	// carries the time it was sent.
	void CollectChatLatencies(CLobbyLoadClients& clients, std::vector<double>& latencies)
	{
		// Read once for the whole batch, so a latency also includes the wait until this
		// collection.
		const double now = ChatBenchNow();
		for (std::size_t i = 0; i < clients.GetCount(); ++i)
		{
			if (clients[i].GetCommandCount() == 0)
				continue;
			const auto received = clients[i].TakeCommands();
			for (const CDistributeChatCommand* chat : CommandsOf<CDistributeChatCommand>(received))
			{
				const std::string text = chat->GetLine()->GetText();
				const std::size_t sent = text.find("sent ");
				// The number starts five characters on, after "sent ". A line stamped 100.250000
				// and collected at 100.262 gives 12 ms; a text without the mark is passed over.
				if (sent != std::string::npos)
					latencies.push_back((now - std::atof(text.c_str() + sent + 5)) * 1000.0);
			}
		}
	}

	double ChatBenchPercentile(std::vector<double>& values, double fraction)
	{
		// The values must not be empty, or size() - 1 wraps around. For 1,000 values and 0.99 the
		// index is 990; the min keeps a fraction of 1 in range. Only the order of the values
		// changes, so further calls on them stay valid.
		const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(values.size())));
		std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
		return values[at];
	}

	void LobbyChatLatency(benchmark::State& state)
	{
		if (!CLobbyLoadClients::RaiseOpenFileLimit(CHAT_BENCH_CLIENTS))
		{
			state.SkipWithError("every client needs a socket of its own");
			return;
		}
		const SLobbyCommandsRegistered commands;
		CTempDir home;
		// Every client connects before the first logs in.
		home.WriteFile("Kestrun/TalvoraLobby/lobby.txt", "listenport = 0\nhashcost = least\npeers = " + std::to_string(CHAT_BENCH_CLIENTS)
				+ "\nloginpeers = " + std::to_string(CHAT_BENCH_CLIENTS) + "\nlogintimeout = 3600\n");
		// The accounts are written straight into the database file before the server process
		// starts on it.
		CLobbyLoadClients::AddAccounts(CLobbyProcess::ServerFolder(home.Str()) + "/" + CSqliteDatabase::FILE_NAME, CHAT_BENCH_CLIENTS, "pw");
		CLobbyProcess server(home.Str(), {});
		const uint16_t port = server.WaitForPort(30.0);
		CLobbyLoadClients clients(CHAT_BENCH_CLIENTS);
		std::vector<uint32_t> ids;
		// The steps run left to right and stop at the first failure; ids is filled on the way, and
		// ids[i] is later sent with client i's name.
		if (port == 0 || !clients.ConnectAll(port, 120.0) || (ids = clients.LogInAll("pw", 120.0, CHAT_BENCH_CLIENTS / 8)).empty()
			|| !clients.JoinRooms(ids, "pw", CHAT_BENCH_ROOM, 120.0))
		{
			state.SkipWithError("the clients did not all get into their rooms");
			return;
		}
		std::vector<double> latencies;
		// Taken after the logins, so their processor time is not counted.
		const double cpuBefore = server.GetCpuSeconds();
		for (auto _ : state)
		{
			// Each client speaks every period, the clients spread evenly over it.
			const double start = ChatBenchNow();
			std::vector<double> next(CHAT_BENCH_CLIENTS);
			// Neighbouring clients start 2 ms apart: client 500 first speaks one second after the
			// start.
			for (std::size_t i = 0; i < CHAT_BENCH_CLIENTS; ++i)
				next[i] = start + CHAT_BENCH_PERIOD * static_cast<double>(i) / CHAT_BENCH_CLIENTS;
			while (ChatBenchNow() - start < CHAT_BENCH_SECONDS)
			{
				// One time serves the whole pass, so a line's stamp can be slightly older than its
				// own sending.
				const double now = ChatBenchNow();
				for (std::size_t i = 0; i < CHAT_BENCH_CLIENTS; ++i)
				{
					if (now < next[i])
						continue;
					clients[i].Send(CLobbyMessageCommand("sent " + std::to_string(now), ids[i], CLobbyLoadClients::Name(i), "pw"));
					clients[i].Flush();
					// Adding to the due time, not to the present, keeps the rate when a pass runs
					// late; a client that fell behind sends one line a pass until it has caught
					// up.
					next[i] += CHAT_BENCH_PERIOD;
				}
				clients.Pump(1);
				CollectChatLatencies(clients, latencies);
			}
			// The condition is never true, so this pumps for the full second, giving the last
			// lines time to arrive.
			clients.PumpUntil([] { return false; }, 1.0);
			CollectChatLatencies(clients, latencies);
			// The reported time is just the fixed sending period; the results are in the counters.
			state.SetIterationTime(CHAT_BENCH_SECONDS);
		}
		const double cpu = server.GetCpuSeconds() - cpuBefore;
		server.Stop(SIGTERM);
		// The percentiles need at least one value.
		if (latencies.empty())
		{
			state.SkipWithError("no line arrived");
			return;
		}
		const double p50 = ChatBenchPercentile(latencies, 0.50);
		const double p99 = ChatBenchPercentile(latencies, 0.99);
		state.counters["lines_heard"] = static_cast<double>(latencies.size());
		state.counters["p50_ms"] = p50;
		state.counters["p99_ms"] = p99;
		state.counters["server_cpu_share"] = cpu / CHAT_BENCH_SECONDS;
		std::cout << "Lobby chat, " << CHAT_BENCH_CLIENTS << " clients in rooms of " << CHAT_BENCH_ROOM << ", a line each every "
				  << CHAT_BENCH_PERIOD << " s: " << latencies.size() << " lines heard, latency p50 " << p50 << " ms, p99 " << p99
				  << " ms (goal: p99 under 50 ms); the server used " << cpu / CHAT_BENCH_SECONDS * 100.0 << "% of a core" << std::endl;
	}
}

// One iteration is fixed because the processor share is divided by the seconds of a single run.
BENCHMARK(LobbyChatLatency)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
