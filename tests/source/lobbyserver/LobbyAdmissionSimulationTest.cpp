// The lobby's admission simulated: the network node's places and the real login queue under a hand
// clock, the passwords compared by stand-in workers that each take a chosen time, driven by a seeded
// random schedule of honest clients and attackers. Every invariant and every guarantee of ADMISSION.md
// is checked at every step; a breach names the seed and the schedule, and the events that led to it.
#include "lobbyserver/LobbyAccounts.h"
#include "lobbyserver/SqliteDatabase.h"
#include "metaserver/AdmissionInvariants.h"
#include "metaserver/LoginQueue.h"
#include "metaserver/MD5.h"
#include "metaserver/MetaserverDatabase.h"
#include "network/LoginPlaces.h"
#include "network/TcpSocket.h"
#include "TestTimeStretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
	using Clock = CLoginQueue::Clock;

	// The simulated time of a step, in seconds.
	constexpr double STEP = 0.05;
	// The accounts the attackers guess at, at most, and the honest clients of each kind.
	constexpr int VICTIMS = 500;
	constexpr int HONEST_ACCOUNTS = 64;
	// The events shown with a breach.
	constexpr std::size_t EVENTS_SHOWN = 60;

	// An IPv4 address in network byte order.
	uint32_t Address(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
	{
		return a | b << 8 | c << 16 | d << 24;
	}
	// The address of a network of its own for each number, in 10.0.0.0/8 (the honest) or 11.0.0.0/8 (the attackers).
	uint32_t NetworkAddress(uint32_t first, uint32_t number, uint32_t host)
	{
		return Address(first, number >> 8 & 0xFF, number & 0xFF, host);
	}

	// What a seed draws: the server, the workers, and who comes.
	struct SSchedule
	{
		uint32_t seed = 0;
		std::size_t loginPlaces = 0;
		int workers = 1;
		double cost = 0.1;
		double seconds = 0;
		// Connections that never log in, remade before the grace is over, from so many networks.
		int churners = 0;
		int churnNetworks = 1;
		// ... or from the addresses of the first owner's /24, where he logs in with his key as well.
		bool churnAtOwner = false;
		// Guessers: connections each with one guess outstanding at a time, at so many accounts in turn,
		// from so many networks (0: a fresh network for each connection), some leaving before the answer.
		int guessers = 0;
		int guessAccounts = 1;
		int guessNetworks = 0;
		bool guessersLeave = false;
		// Guessers of the owners' own networks (the /24 of their homes).
		int neighbours = 0;
		// Honest clients of each kind.
		int newcomers = 0;
		int ownersAtHome = 0;
		int ownersWithKeys = 0;
		int ownersOnNewDevices = 0;
		int slowClients = 0;
		int unreadAnswers = 0;

		std::string Describe() const
		{
			std::ostringstream text;
			text << "seed " << seed << ": loginpeers " << loginPlaces << ", " << workers << " workers of " << cost << " s, " << seconds << " s; "
				 << churners << " connections remade before the grace from " << (churnAtOwner ? std::string("the owner's network") : std::to_string(churnNetworks) + " networks") << "; " << guessers << " guessers at "
				 << guessAccounts << " accounts from " << (guessNetworks == 0 ? std::string("fresh networks") : std::to_string(guessNetworks) + " networks")
				 << (guessersLeave ? ", leaving before the answer" : "") << ", " << neighbours << " of them in the owners' networks; " << newcomers
				 << " newcomers, " << ownersAtHome << " owners at home, " << ownersWithKeys << " with keys, " << ownersOnNewDevices << " on new devices, "
				 << slowClients << " slow clients, " << unreadAnswers << " answers not read";
			return text.str();
		}
	};

	SSchedule DrawSchedule(uint32_t seed, bool large)
	{
		std::mt19937 random(seed);
		const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
		SSchedule schedule;
		schedule.seed = seed;
		const std::size_t sizes[] = {32, 64, 256, 1024};
		schedule.loginPlaces = sizes[pick(0, large ? 3 : 2)];
		const int places = static_cast<int>(schedule.loginPlaces);
		schedule.workers = pick(1, 4);
		schedule.cost = std::uniform_real_distribution<double>(0.02, 0.4)(random);
		schedule.seconds = pick(40, large ? 120 : 60);
		schedule.churners = pick(0, 1) * pick(1, places + places / 2);
		schedule.churnNetworks = pick(1, std::max(1, schedule.churners));
		const int mostGuesses = large ? 500 : std::min(500, places);
		schedule.guessers = pick(0, 3) == 0 ? 0 : pick(1, mostGuesses);
		schedule.guessAccounts = pick(0, 1) == 0 ? 1 : pick(1, VICTIMS);
		schedule.guessNetworks = pick(0, 2) == 0 ? 0 : pick(1, std::max(1, schedule.guessers));
		schedule.guessersLeave = pick(0, 3) == 0;
		schedule.neighbours = pick(0, 2) == 0 ? pick(1, 64) : 0;
		schedule.newcomers = pick(1, 8);
		schedule.ownersAtHome = pick(0, 4);
		schedule.ownersWithKeys = pick(0, 4);
		schedule.ownersOnNewDevices = pick(0, 3);
		schedule.slowClients = pick(0, 3);
		schedule.unreadAnswers = pick(0, 3);
		return schedule;
	}

	// The database every run of a test uses: the attackers' victims and the honest clients' own accounts.
	void InstallSimulationDatabase()
	{
		CMetaserverDatabase::Install(std::make_unique<CSqliteDatabase>(CSqliteDatabase::IN_MEMORY, CMetaserverDatabase::DEFAULT_GAME));
		CLobbyAccounts accounts(CMetaserverDatabase::GetInstalled(), CLobbyPasswords::LeastCost());
		for (int i = 0; i < VICTIMS; ++i)
			accounts.AddUser("victim" + std::to_string(i), "normal", "secret");
		for (int i = 0; i < HONEST_ACCOUNTS; ++i)
			accounts.AddUser("honest" + std::to_string(i), "normal", "right");
	}

	class CAdmissionSimulation
	{
	public:
		// The worst waits of the honest, from a login sent to its answer, in seconds.
		struct SFigures
		{
			long steps = 0;
			double worstOwner = 0;
			double worstNewDevice = 0;
			double worstNewcomer = 0;
			int honestLogins = 0;
		};

		explicit CAdmissionSimulation(const SSchedule& schedule)
			: m_Schedule(schedule)
			, m_Random(schedule.seed ^ 0x9E3779B9u)
			, m_Logins(CLobbyPasswords::LeastCost(), 0)
		{
			const SAdmissionLimits limits = SAdmissionLimits::For(schedule.loginPlaces);
			m_Places.SetLimits(2 * schedule.loginPlaces, limits, std::chrono::seconds(15));
			m_Logins.SetLimits(limits);
			m_Logins.SetTimeSource([this] { return Now(); });
			m_Places.SetLoginUnderWay([this](uint32_t machine) { return m_Logins.HasLoginUnderWay(static_cast<int32_t>(machine)); });
			m_Workers.resize(static_cast<std::size_t>(schedule.workers));
			MakeClients();
		}

		// The breach found, with the events before it; empty when every step kept every rule.
		std::string Run()
		{
			const long steps = static_cast<long>(m_Schedule.seconds / STEP);
			for (m_Figures.steps = 0; m_Figures.steps < steps && m_Breach.empty(); ++m_Figures.steps)
				Step();
			// The logins left are finished unchecked: their clients are gone with the run.
			m_Ending = true;
			m_Logins.FinishAll();
			ResetAccounts();
			if (m_Breach.empty())
				return "";
			std::string text = m_Schedule.Describe() + "\nat " + std::to_string(m_Time) + " s: " + m_Breach + "\nthe events before it:\n";
			for (const SEvent& event : m_Events)
				text += "  " + std::to_string(event.time) + " s: machine " + std::to_string(event.machine) + " " + event.what + " " + event.detail + "\n";
			return text;
		}
		const SFigures& GetFigures() const { return m_Figures; }
		// The owner on a new device must log in within these seconds of his first try; 0 for no bound.
		void SetNewDeviceBound(double seconds) { m_NewDeviceBound = seconds; }

	private:
		enum EKind
		{
			NEWCOMER,
			OWNER_AT_HOME,
			OWNER_WITH_KEY,
			OWNER_ON_NEW_DEVICE,
			SLOW,
			UNREAD,
			CHURNER,
			GUESSER,
		};
		struct SClient
		{
			EKind kind = NEWCOMER;
			uint32_t address = 0;
			std::string account;
			std::string key;
			uint32_t machine = 0;
			// When it connects, or sends its login, or leaves next.
			double connectAt = 0;
			double sendAt = -1;
			double leaveAt = -1;
			double admittedAt = 0;
			double sentAt = -1;
			// The first login of a series that ends with one that succeeds.
			double firstTry = -1;
			int guesses = 0;
			// Its network is one attackers use.
			bool besideAttackers = false;
		};

		Clock::time_point Now() const { return Clock::time_point{} + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1000.0 + m_Time)); }
		double Draw(double low, double high) { return std::uniform_real_distribution<double>(low, high)(m_Random); }
		bool IsHonest(const SClient& client) const { return client.kind < CHURNER; }
		bool IsOwner(const SClient& client) const { return client.kind == OWNER_AT_HOME || client.kind == OWNER_WITH_KEY; }

		// Notes what happened to the machine, told only with a breach.
		void Note(uint32_t machine, const char* what, std::string detail = "")
		{
			m_Events.push_back({m_Time, machine, what, std::move(detail)});
			if (m_Events.size() > EVENTS_SHOWN)
				m_Events.pop_front();
		}
		void Breach(const std::string& what)
		{
			if (m_Breach.empty())
				m_Breach = what;
		}

		void MakeClients()
		{
			int honest = 0;
			const auto add = [&](EKind kind, int count) {
				for (int i = 0; i < count; ++i, ++honest)
				{
					SClient client;
					client.kind = kind;
					client.account = "honest" + std::to_string(honest);
					client.address = NetworkAddress(10, static_cast<uint32_t>(honest), 1);
					client.connectAt = Draw(0, m_Schedule.seconds / 2);
					m_Clients.push_back(client);
				}
			};
			add(NEWCOMER, m_Schedule.newcomers);
			add(OWNER_AT_HOME, m_Schedule.ownersAtHome);
			add(OWNER_WITH_KEY, m_Schedule.ownersWithKeys);
			add(OWNER_ON_NEW_DEVICE, m_Schedule.ownersOnNewDevices);
			add(SLOW, m_Schedule.slowClients);
			add(UNREAD, m_Schedule.unreadAnswers);
			// The owners logged in from home once before the attack; those with keys kept theirs.
			for (SClient& client : m_Clients)
			{
				if (!IsOwner(client))
					continue;
				m_Logins.Start({client.account, MD5HexDigest("right"), client.address, 0, 0, nullptr, "",
					[&client](const std::string& key) { client.key = key; }});
				m_Logins.FinishAll();
				LogOut(client.account);
				// The owner with his key logs in from anywhere: beside the connections of his own network too.
				if (client.kind == OWNER_WITH_KEY)
					client.address = m_Schedule.churnAtOwner ? client.address + (200u << 24) : NetworkAddress(13, static_cast<uint32_t>(&client - m_Clients.data()), 1);
			}
			for (int i = 0; i < m_Schedule.churners; ++i)
			{
				SClient client;
				client.kind = CHURNER;
				client.address = m_Schedule.churnAtOwner ? NetworkAddress(10, static_cast<uint32_t>(m_Schedule.newcomers), static_cast<uint32_t>(2 + i / 8 % 250))
														 : NetworkAddress(11, static_cast<uint32_t>(i % m_Schedule.churnNetworks), static_cast<uint32_t>(1 + i / m_Schedule.churnNetworks % 250));
				client.connectAt = Draw(0, 1);
				m_Clients.push_back(client);
			}
			for (int i = 0; i < m_Schedule.guessers; ++i)
			{
				SClient client;
				client.kind = GUESSER;
				client.guesses = i;
				client.address = GuesserAddress(i, i);
				client.connectAt = Draw(0, 2);
				m_Clients.push_back(client);
			}
			for (SClient& client : m_Clients)
			{
				const uint32_t network = CTcpSocket::AddressNetwork(client.address);
				client.besideAttackers = IsHonest(client)
					&& std::any_of(m_Clients.begin(), m_Clients.end(), [&](const SClient& other) { return !IsHonest(other) && CTcpSocket::AddressNetwork(other.address) == network; });
			}
		}

		// The guesser's address for its next connection: a fresh network each time, one of its networks, or a
		// neighbour of an owner's home.
		uint32_t GuesserAddress(int guesser, int connection)
		{
			const int owners = m_Schedule.ownersAtHome + m_Schedule.ownersWithKeys;
			if (guesser < m_Schedule.neighbours && owners > 0)
			{
				const int owner = m_Schedule.newcomers + guesser % owners;
				return NetworkAddress(10, static_cast<uint32_t>(owner), static_cast<uint32_t>(2 + guesser % 250));
			}
			if (m_Schedule.guessNetworks == 0)
				return NetworkAddress(12, static_cast<uint32_t>(m_FreshNetworks++ % 65536), 1);
			return NetworkAddress(11, static_cast<uint32_t>(128 + connection % m_Schedule.guessNetworks), static_cast<uint32_t>(1 + connection / m_Schedule.guessNetworks % 250));
		}

		// The guessers' accounts in turn: the owners' first, then others'.
		std::string GuessedAccount(int number) const
		{
			const int owners = m_Schedule.ownersAtHome + m_Schedule.ownersWithKeys + m_Schedule.ownersOnNewDevices;
			if (number < owners)
				return "honest" + std::to_string(m_Schedule.newcomers + number);
			return "victim" + std::to_string(number - owners);
		}

		void LogOut(const std::string& account)
		{
			CMetaserverDatabase::GetInstalled().Query(STATEMENT_SET_USER_IDLETIME, {0, account});
		}
		void ResetAccounts()
		{
			for (const SClient& client : m_Clients)
			{
				if (IsHonest(client))
					LogOut(client.account);
			}
		}

		void Step()
		{
			m_Time += STEP;
			const Clock::time_point now = Now();
			for (std::size_t i = 0; i < m_Clients.size(); ++i)
				Act(i, now);
			for (SWorker& worker : m_Workers)
			{
				if (worker.login != 0 && worker.until <= m_Time)
				{
					m_Logins.RunComparison(worker.login);
					worker.login = 0;
				}
			}
			m_Logins.FinishReady();
			for (SWorker& worker : m_Workers)
			{
				if (worker.login == 0 && (worker.login = m_Logins.TakeComparison()) != 0)
					worker.until = m_Time + m_Schedule.cost;
			}
			for (const uint32_t machine : m_Places.TakeLate(now))
				LetGo(machine, "did not log in in time");
			for (const std::string& breach : CAdmissionInvariants::FindBreaches(m_Places, m_Logins, now))
				Breach(breach);
		}

		void Act(std::size_t index, Clock::time_point now)
		{
			SClient& client = m_Clients[index];
			if (client.machine == 0)
			{
				if (client.connectAt <= m_Time)
					Connect(index, now);
				return;
			}
			if (client.leaveAt >= 0 && client.leaveAt <= m_Time)
			{
				Note(client.machine, "leaves");
				Leave(client);
				client.connectAt = m_Time + (IsHonest(client) ? Draw(1, 5) : Draw(0, 0.2));
				if (client.kind == GUESSER)
					client.address = GuesserAddress(static_cast<int>(index), ++client.guesses);
				return;
			}
			if (client.sendAt >= 0 && client.sendAt <= m_Time)
				SendLogin(index);
		}

		void Connect(std::size_t index, Clock::time_point now)
		{
			SClient& client = m_Clients[index];
			const CLoginPlaces::SDecision decision = m_Places.Decide(client.address, now);
			if (decision.letGo != 0)
				LetGo(decision.letGo, decision.reason);
			if (!decision.admitted)
			{
				client.connectAt = m_Time + (IsHonest(client) ? 1.0 : Draw(0.05, 0.5));
				return;
			}
			client.machine = ++m_NextMachine;
			client.admittedAt = m_Time;
			m_Places.Add(client.machine, client.address, now);
			Note(client.machine, "admitted, of kind", std::to_string(client.kind));
			switch (client.kind)
			{
			case CHURNER:
				client.leaveAt = m_Time + Draw(0.5, 2.9);
				break;
			case SLOW:
				client.sendAt = m_Time + Draw(1.5, 2.9);
				break;
			case GUESSER:
				client.sendAt = m_Time;
				break;
			default:
				client.sendAt = m_Time + Draw(0, 0.5);
				break;
			}
		}

		void Leave(SClient& client)
		{
			m_Places.Remove(client.machine);
			m_Logins.DropMachine(static_cast<int32_t>(client.machine));
			client.machine = 0;
			client.sendAt = client.leaveAt = client.sentAt = -1;
		}

		void LetGo(uint32_t machine, const std::string& why)
		{
			const auto client = std::find_if(m_Clients.begin(), m_Clients.end(), [machine](const SClient& c) { return c.machine == machine; });
			Note(machine, "let go:", why);
			if (m_Logins.HasLoginUnderWay(static_cast<int32_t>(machine)))
				Breach("machine " + std::to_string(machine) + " let go before its login was answered");
			if (client == m_Clients.end())
				return;
			const bool honest = IsHonest(*client);
			Leave(*client);
			client->connectAt = m_Time + (honest ? 1.0 : Draw(0, 0.2));
		}

		void SendLogin(std::size_t index)
		{
			SClient& client = m_Clients[index];
			client.sendAt = -1;
			client.sentAt = m_Time;
			if (client.firstTry < 0)
				client.firstTry = m_Time;
			std::string account = client.account;
			std::string password = "right";
			if (client.kind == CHURNER)
				return;
			if (client.kind == GUESSER)
			{
				account = GuessedAccount(static_cast<int>((index + static_cast<std::size_t>(client.guesses)) % static_cast<std::size_t>(m_Schedule.guessAccounts)));
				password = "guess" + std::to_string(client.guesses++);
				if (m_Schedule.guessersLeave)
					client.leaveAt = m_Time + Draw(0.05, 1);
			}
			if (client.kind == UNREAD)
				client.leaveAt = m_Time + Draw(0, 0.3);
			const int32_t machine = static_cast<int32_t>(client.machine);
			Note(static_cast<uint32_t>(machine), "logs in to", account);
			m_LastAnswered = 0;
			m_Logins.Start({account, MD5HexDigest(password), client.address, 0, machine,
				[this, index, machine](int result, int32_t, int retry) {
					m_LastAnswered = machine;
					Answered(index, machine, result, retry);
				},
				client.key, [this, index](const std::string& key) { m_Clients[index].key = key; }});
			// A login refused is answered at once and holds nothing; one under way holds its place.
			const bool answered = m_LastAnswered == machine;
			if (answered == m_Logins.HasLoginUnderWay(machine))
				Breach("the login of machine " + std::to_string(machine) + (answered ? " answered and still under way" : " neither under way nor answered"));
		}

		void Answered(std::size_t index, int32_t machine, int result, int retry)
		{
			SClient& client = m_Clients[index];
			if (m_Ending)
				return;
			Note(static_cast<uint32_t>(machine), "answered", std::to_string(result));
			if (client.machine != static_cast<uint32_t>(machine))
			{
				Breach("machine " + std::to_string(machine) + " answered after its connection was let go");
				return;
			}
			const double wait = m_Time - client.sentAt;
			// The queue refuses a login at the first round past its time: here a step.
			if (wait > std::chrono::duration<double>(CLoginQueue::LONGEST_LOGIN_WAIT).count() + STEP + 1e-6)
				Breach("machine " + std::to_string(machine) + " answered after " + std::to_string(wait) + " s");
			if (!IsHonest(client))
			{
				// A guesser from fresh networks comes back from the next one; the others guess again.
				if (client.kind == GUESSER && m_Schedule.guessNetworks == 0)
					client.leaveAt = m_Time;
				else if (client.kind == GUESSER && !m_Schedule.guessersLeave)
					client.sendAt = m_Time + (result == LOGIN_SLOWED ? retry : STEP);
				return;
			}
			// A client that does not read its answers sees none of them.
			if (client.kind != UNREAD)
				CheckHonestAnswer(client, result, wait);
			if (result == LOGIN_DONE)
			{
				LogOut(client.account);
				++m_Figures.honestLogins;
				client.leaveAt = m_Time + Draw(0.1, 2);
				client.firstTry = -1;
				// The owner on a new device comes back on another new one.
				if (client.kind == OWNER_ON_NEW_DEVICE)
					client.address = NetworkAddress(14, m_NewDevices++, 1);
			}
			else
				client.sendAt = m_Time + (result == LOGIN_SLOWED ? retry : Draw(1, 3));
		}

		// The guarantees to the honest: the owner with his key or at home logs in within a few comparisons, never slowed;
		// none whose network no attacker uses is slowed; a refusal for crowding is answered at once or at the
		// end of the login's time.
		void CheckHonestAnswer(const SClient& client, int result, double wait)
		{
			const std::string who = "honest machine " + std::to_string(client.machine) + " of kind " + std::to_string(client.kind);
			if (IsOwner(client))
			{
				m_Figures.worstOwner = std::max(m_Figures.worstOwner, wait);
				// He waits for his account's comparison and his own, each behind the comparisons the workers
				// are on and those of the other owners' logins: at most two for each.
				const int owners = m_Schedule.ownersAtHome + m_Schedule.ownersWithKeys;
				const double bound = (4 * owners + 4) * m_Schedule.cost / m_Schedule.workers + 3 * STEP;
				// Refused only while the owners' logins under way are at their bound, which honest owners
				// reach on a small server.
				const bool ownersFull = m_Logins.GetOwnersUnderWay() >= m_Logins.GetLimits().ownersUnderWay;
				if ((result != LOGIN_DONE && !(result == LOGIN_DATABASE_FAILURE && ownersFull)) || wait > bound)
					Breach(who + ", an owner, answered " + std::to_string(result) + " after " + std::to_string(wait) + " s");
			}
			else if (client.kind == OWNER_ON_NEW_DEVICE && result == LOGIN_DONE)
			{
				// With his game's retries, from his first try.
				const double tries = m_Time - client.firstTry;
				m_Figures.worstNewDevice = std::max(m_Figures.worstNewDevice, tries);
				if (m_NewDeviceBound > 0 && tries > m_NewDeviceBound)
					Breach(who + ", an owner on a new device, logged in " + std::to_string(tries) + " s after his first try");
			}
			else if (client.kind == NEWCOMER && result == LOGIN_DONE)
				m_Figures.worstNewcomer = std::max(m_Figures.worstNewcomer, wait);
			if (result == LOGIN_SLOWED && !client.besideAttackers)
				Breach(who + " slowed");
			if (result == LOGIN_CROWDED && wait > 0 && wait < std::chrono::duration<double>(CLoginQueue::LONGEST_LOGIN_WAIT).count() - STEP / 2
				&& !client.besideAttackers)
				Breach(who + " refused as crowded while it waited, after " + std::to_string(wait) + " s");
			if (result != LOGIN_DONE && result != LOGIN_SLOWED && result != LOGIN_CROWDED && result != LOGIN_DATABASE_FAILURE)
				Breach(who + " answered " + std::to_string(result));
		}

		struct SWorker
		{
			uint64_t login = 0;
			double until = 0;
		};

		SSchedule m_Schedule;
		std::mt19937 m_Random;
		CLoginPlaces m_Places;
		CLoginQueue m_Logins;
		std::vector<SWorker> m_Workers;
		std::vector<SClient> m_Clients;
		double m_Time = 0;
		uint32_t m_NextMachine = 0;
		uint32_t m_FreshNetworks = 0;
		uint32_t m_NewDevices = 0;
		// The machine whose login was answered last.
		int32_t m_LastAnswered = 0;
		struct SEvent
		{
			double time = 0;
			uint32_t machine = 0;
			const char* what = "";
			std::string detail;
		};
		std::deque<SEvent> m_Events;
		std::string m_Breach;
		SFigures m_Figures;
		double m_NewDeviceBound = 0;
		bool m_Ending = false;
	};

	// Runs the seeds; each breach fails the test with its seed and schedule.
	CAdmissionSimulation::SFigures RunSeeds(uint32_t first, uint32_t count, bool large)
	{
		CAdmissionSimulation::SFigures all;
		for (uint32_t seed = first; seed < first + count; ++seed)
		{
			const SSchedule schedule = DrawSchedule(seed, large);
			CAdmissionSimulation simulation(schedule);
			const std::string breach = simulation.Run();
			EXPECT_EQ(breach, "") << "seed " << seed;
			const CAdmissionSimulation::SFigures& figures = simulation.GetFigures();
			all.steps += figures.steps;
			all.honestLogins += figures.honestLogins;
			all.worstOwner = std::max(all.worstOwner, figures.worstOwner);
			all.worstNewDevice = std::max(all.worstNewDevice, figures.worstNewDevice);
			all.worstNewcomer = std::max(all.worstNewcomer, figures.worstNewcomer);
		}
		return all;
	}
}

TEST(LobbyAdmissionSimulation, SchedulesOfKnownAttacksKeepEveryInvariantAndGuarantee)
{
	InstallSimulationDatabase();
	const auto schedule = [](uint32_t seed, const std::function<void(SSchedule&)>& set) {
		SSchedule made;
		made.seed = seed;
		made.loginPlaces = 1024;
		made.workers = 4;
		made.cost = 0.1;
		made.seconds = 60;
		made.newcomers = 4;
		set(made);
		return made;
	};
	const struct
	{
		const char* attack;
		SSchedule schedule;
		// The owner on a new device logs in within this many seconds of his first try; 0: no bound.
		double newDeviceBound;
	} cases[] = {
		{"every place guessing at 177 accounts in turn, each from a network of its own", schedule(1001, [](SSchedule& s) {
			 s.guessers = 1024;
			 s.guessAccounts = 177;
			 s.guessNetworks = 1024;
			 s.ownersAtHome = 1;
			 s.ownersWithKeys = 1;
			 s.newcomers = 8;
		 }), 0},
		{"every place remade before the grace from fresh networks, 16 guesses at the owner's account", schedule(1002, [](SSchedule& s) {
			 s.churners = 1024;
			 s.churnNetworks = 1024;
			 s.guessers = 16;
			 s.ownersOnNewDevices = 1;
		 }), 0},
		{"64 guesses at the account of the owner on a new device from fresh networks", schedule(1003, [](SSchedule& s) {
			 s.guessers = 64;
			 s.ownersOnNewDevices = 1;
		 }), 30},
		{"72 guesses at the account of the owner on a new device from fresh networks", schedule(1004, [](SSchedule& s) {
			 s.guessers = 72;
			 s.ownersOnNewDevices = 1;
		 }), 0},
		{"256 guesses at the account of the owner on a new device from fresh networks", schedule(1005, [](SSchedule& s) {
			 s.guessers = 256;
			 s.ownersOnNewDevices = 1;
		 }), 0},
		{"256 connections of the owner's network remade before the grace, the owner with his key there", schedule(1006, [](SSchedule& s) {
			 s.churners = 256;
			 s.churnAtOwner = true;
			 s.ownersWithKeys = 1;
		 }), 0},
		{"64 addresses of the owner's network guessing at his account and another", schedule(1007, [](SSchedule& s) {
			 s.guessers = 64;
			 s.neighbours = 64;
			 s.guessAccounts = 2;
			 s.ownersAtHome = 1;
		 }), 0},
		{"300 guesses at one account from fresh networks", schedule(1008, [](SSchedule& s) {
			 s.guessers = 300;
			 s.guessAccounts = 1;
		 }), 0},
	};
	for (const auto& c : cases)
	{
		CAdmissionSimulation simulation(c.schedule);
		simulation.SetNewDeviceBound(c.newDeviceBound);
		EXPECT_EQ(simulation.Run(), "") << c.attack;
		const CAdmissionSimulation::SFigures& figures = simulation.GetFigures();
		std::cout << c.attack << ": " << figures.honestLogins << " honest logins; the worst waits: owners " << figures.worstOwner
				  << " s, owners on new devices " << figures.worstNewDevice << " s from the first try, newcomers " << figures.worstNewcomer << " s"
				  << std::endl;
	}
	CMetaserverDatabase::Install(nullptr);
}

TEST(LobbyAdmissionSimulation, EverySeedKeepsEveryInvariantAndGuarantee)
{
	InstallSimulationDatabase();
	// A long run: ADMISSION_SEEDS=count seeds from ADMISSION_FIRST_SEED (default 1), with ADMISSION_LARGE=1 of
	// larger schedules (up to 1,024 places, 500 guesses, two minutes); ADMISSION_FIRST_SEED alone reruns
	// that seed of the suite's. A sanitized build, many times slower, runs as many of the suite's seeds as
	// it has time for in the time the others take for all of them.
	const char* seeds = std::getenv("ADMISSION_SEEDS");
	const char* first = std::getenv("ADMISSION_FIRST_SEED");
	const bool large = std::getenv("ADMISSION_LARGE") != nullptr;
	constexpr uint32_t SUITE_SEEDS = static_cast<uint32_t>(300 / TEST_TIME_STRETCH);
	const uint32_t count = seeds != nullptr ? static_cast<uint32_t>(std::strtoul(seeds, nullptr, 10)) : first != nullptr ? 1 : SUITE_SEEDS;
	const uint32_t from = first != nullptr ? static_cast<uint32_t>(std::strtoul(first, nullptr, 10)) : 1;
	const auto start = std::chrono::steady_clock::now();
	const CAdmissionSimulation::SFigures figures = RunSeeds(from, count, large);
	std::cout << "Admission simulated over " << count << " seeds from " << from << ": " << figures.steps << " steps in "
			  << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s; " << figures.honestLogins
			  << " honest logins; the worst waits: owners " << figures.worstOwner << " s, owners on new devices " << figures.worstNewDevice
			  << " s, newcomers " << figures.worstNewcomer << " s" << std::endl;
	CMetaserverDatabase::Install(nullptr);
}
