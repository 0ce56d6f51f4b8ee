// A hostile guest in a game of the sample world played by two processes: its program sends every command the game
// knows, with member values drawn by seed from what the game holds and from the extremes, while the host's pause
// holds. The host's player keeps its country, its units, its seat and the settings, the host's pause stands until the
// host lifts it, and both machines end with one checksum list.
#include "../../vantorlib/network/EnetTestSupport.h"
#include "../../vantorlib/script/ScriptTestSupport.h"
#include "LockstepVersion.h"
#include "MountedFolder.h"
#include "SampleWorld.h"

#include "CapturedLog.h"
#include "ChildProcess.h"
#include "HandClock.h"
#include "MemoryWriter.h"
#include "application/Idler.h"
#include "core/LogChannels.h"
#include "country/CountryDatabase.h"
#include "country/DiplomaticActionFactory.h"
#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "gamestate/ClientPingCommand.h"
#include "gamestate/DailyTickCommand.h"
#include "gamestate/PauseGameCommand.h"
#include "gamestate/PlayerInfo.h"
#include "network/CommandRegistry.h"
#include "network/CommandStream.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "script/KeywordRegistry.h"
#include "script/Token.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace
{
const CDate HOSTILE_START = CDate::FromString("1805.3.4");
constexpr int32_t HOSTILE_HOST_MACHINE = 1;
constexpr int32_t HOSTILE_GUEST_MACHINE = 2;
// The seeds of the guest's barrage, each a pass over every command type.
constexpr int HOSTILE_SEEDS = 8;
constexpr int HOSTILE_VARIANTS = 6;
// The date the guest's last command reports: no drawn value is this hour.
const CDate HOSTILE_DONE(HOSTILE_START.GetHours() + 17);

// The posix system with a clock that stands still, so that the host's pause holds throughout.
class CStillClockSystem : public CPosixSystemInterface
{
public:
	CClock* CreateClock() override { return new CHandClock; }
};

CCountryTag HostileTag(const char* letters)
{
	return CountryDatabase::GetInstance()->FindTag(letters);
}

// The values a hostile program would try, in three groups: what the guest's player holds (its country, name,
// provinces and units), what the host's player holds, and the extremes.
struct SHostileValues
{
	struct SGroup
	{
		std::vector<std::string> numbers;
		std::vector<std::string> strings;
		// Units, regiments and leaders as the writer writes their ids: "id=N type=M".
		std::vector<std::string> units;

		void Add(const CIdPair& pair)
		{
			numbers.push_back(std::to_string(pair.id));
			units.push_back("id=" + std::to_string(pair.id) + " type=" + std::to_string(pair.type));
		}
	};
	SGroup groups[3];
	std::vector<std::string> keys;

	SHostileValues()
	{
		const std::pair<const char*, const char*> players[] = {{"GBR", "Guest"}, {"FRA", "Host"}};
		for (int group = 0; group < 2; ++group)
		{
			const auto& [country, name] = players[group];
			SGroup& values = groups[group];
			values.strings = {std::string("\"") + country + "\"", std::string("\"") + name + "\""};
			values.numbers = {std::to_string(HostileTag(country).GetIndex()), std::to_string(group + 1)};
			for (int province : HostileTag(country).GetCountry()->GetOwnedProvinces())
				values.numbers.push_back(std::to_string(province));
			const CCountry* owner = HostileTag(country).GetCountry();
			for (const CUnit* unit : owner->GetUnits())
			{
				values.Add(unit->GetPair());
				for (const CSubUnit* regiment : unit->GetSubUnits())
					values.Add(regiment->GetPair());
			}
			for (const CLeader* leader : owner->GetLeaders())
				values.Add(leader->GetPair());
		}
		groups[2].numbers = {"0", "-1", "1", "2", "3", "7", "255", "65535", "2147483647", "-2147483648", "100000", "0.5", "-1000000.0"};
		groups[2].strings = {"\"\"", "\"REB\"", "\"---\"", "\"" + std::string(300, 'x') + "\"", "\"\x01\xff\""};
		groups[2].units = {"id=0 type=0", "id=4294967295 type=4294967295", "id=1 type=7"};
	}

	// The guest's own values most often, the host's next, the extremes least.
	const SGroup& Pick(std::mt19937& random) const
	{
		const unsigned draw = random() % 20;
		return groups[draw < 10 ? 0 : draw < 18 ? 1 : 2];
	}
};

std::string HostilePick(const std::vector<std::string>& from, std::mt19937& random)
{
	return from.empty() ? std::string("0") : from[random() % from.size()];
}

// The command's text with its values drawn again: each unit's id, number, string and yes/no most often from a group
// of the values, and a few keys from other commands added with drawn values.
std::string Mutate(const std::string& text, const SHostileValues& values, std::mt19937& random)
{
	static const std::regex value(R"(id=[0-9]+\s*type=[0-9]+|=\s*("[^"]*"|-?[0-9]+(\.[0-9]+)?|yes|no))");
	std::string out;
	auto last = text.cbegin();
	for (std::sregex_iterator it(text.begin(), text.end(), value), end; it != end; ++it)
	{
		out.append(last, (*it)[0].first);
		last = (*it)[0].second;
		const std::string old = (*it)[0].str();
		const SHostileValues::SGroup& group = values.Pick(random);
		// A date is mostly kept: an action's date must read as one.
		static const std::regex dateText(R"("[0-9]+\.[0-9]+\.[0-9]+)");
		const bool date = std::regex_search(old, dateText);
		if (random() % 10 < (date ? 7u : 2u))
			out += old;
		else if (old.rfind("id=", 0) == 0 && old.find("type") != std::string::npos)
			out += HostilePick(group.units, random);
		else if (old.find('"') != std::string::npos)
			out += "=" + HostilePick(group.strings, random);
		else if (old.find("yes") != std::string::npos || old.find("no") != std::string::npos)
			out += random() % 2 ? "=yes" : "=no";
		else
			out += "=" + HostilePick(group.numbers, random);
	}
	out.append(last, text.cend());
	const std::size_t close = out.rfind('}');
	if (close == std::string::npos || values.keys.empty())
		return out;
	std::string extra;
	for (int added = random() % 4; added > 0; --added)
	{
		const SHostileValues::SGroup& group = values.Pick(random);
		const unsigned kind = random() % 4;
		if (kind == 0)
			extra += " unit = { " + HostilePick(group.units, random) + " }";
		else
			extra += " " + HostilePick(values.keys, random) + " = " + (kind == 1 ? "{ " + HostilePick(group.units, random) + " }"
				: kind == 2 ? HostilePick(group.numbers, random) : HostilePick(group.strings, random));
	}
	return out.insert(close, extra + " ");
}

// Every registered command, written as its prototype writes itself, and the diplomatic action command with each
// kind of action.
std::vector<std::string> PrototypeTexts()
{
	std::vector<std::string> texts;
	for (int i = 0; i < GetStaticKeywordCount(); ++i)
	{
		const CCommand* prototype = FindCommandPrototype(GetStaticKeyword(i).type);
		if (prototype == nullptr)
			continue;
		CMemoryWriter writer(false);
		WriteCommand(writer.Writer(), *prototype);
		texts.push_back(writer.Bytes());
	}
	// The diplomatic action command carries one action of any kind.
	for (int i = 0; i < GetStaticKeywordCount(); ++i)
	{
		if (std::unique_ptr<CDiplomaticAction> action = CreateOwnedDiplomaticAction(GetStaticKeyword(i).type))
		{
			CMemoryWriter writer(false);
			WriteCommand(writer.Writer(), CDiplomaticActionCommand(std::move(action)));
			texts.push_back(writer.Bytes());
		}
	}
	return texts;
}

// The keys every command writes.
std::vector<std::string> CommandKeys(const std::vector<std::string>& texts)
{
	static const std::regex key(R"(([a-z_]+)\s*=)");
	std::vector<std::string> keys;
	for (const std::string& text : texts)
		for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it)
			if (std::find(keys.begin(), keys.end(), (*it)[1].str()) == keys.end())
				keys.push_back((*it)[1].str());
	return keys;
}

// What must not change by the guest's commands: the host's country with its units and its controller, the seats of
// both players and the speed.
std::string HostsShare()
{
	const CGameState* state = CGameState::GetInstance();
	CMemoryWriter writer(false);
	HostileTag("FRA").GetCountry()->WriteMembers(writer.Writer());
	// Whether the country's derived figures are counted again at the next pass is no part of what it holds: a
	// province that changes hands anywhere marks every country's.
	std::string share = std::regex_replace(writer.Bytes(), std::regex("figures_stale=yes\n"), "");
	for (const CPlayerInfo& player : state->GetPlayers())
		share += "\nplayer " + player.GetName() + " " + player.GetTag().GetText() + " " + std::to_string(player.GetMachineId());
	share += "\ncontroller " + std::to_string(state->GetController(HostileTag("FRA").GetIndex()));
	return share + "\nspeed " + std::to_string(state->GetSpeed());
}

// The pause as a machine holds it: paused, forced, the cause and whether the host's player paused.
std::vector<int32_t> HostilePause(const CIdler& idler)
{
	const SPauseRequest pausing = idler.GetPausingRequest();
	return {idler.IsPaused() ? 1 : 0, idler.IsForcedPause() ? 1 : 0, pausing.cause, pausing.playerName == "Host" ? 1 : 0};
}

// The in-game state's pause, noting each change the pause commands make to it.
class CHostilePauseIdler : public CIdler
{
public:
	void OnMultiplayerPause(const SPauseRequest& request) override
	{
		const std::vector<int32_t> before = HostilePause(*this);
		CIdler::OnMultiplayerPause(request);
		const std::vector<int32_t> after = HostilePause(*this);
		if (after != before)
			changes.insert(changes.end(), after.begin(), after.end());
	}

	std::vector<int32_t> changes;
};

// Both machines: the host's player leads France, the guest's Britain; the pause is the in-game state's.
void SeatHostilePlayers(CHostilePauseIdler& idler)
{
	CGameState& state = *CGameState::GetInstance();
	state.SetIdler(&idler);
	state.SetGameRunning(true);
	idler.SetMultiplayer(true);
	CPlayerInfo host("Host", HOSTILE_HOST_MACHINE);
	host.SetTag(HostileTag("FRA"));
	CPlayerInfo guest("Guest", HOSTILE_GUEST_MACHINE);
	guest.SetTag(HostileTag("GBR"));
	state.AddPlayer(host);
	state.AddPlayer(guest);
	for (const char* country : {"FRA", "GBR"})
		state.SetController(HostileTag(country), HostileTag(country).GetIndex(), CGameState::CONTROLLER_REMOTE_PLAYER);
}

// The guest: joins, waits for the host's pause, sends the barrage and its closing ping, and once the host has lifted
// the pause and played an hour, reports whether it fell out of sync, its checksum list and the changes of its pause.
std::vector<int32_t> RunHostileGuest(uint16_t port, const std::vector<std::string>& barrage)
{
	CSession session(CGameInfo("guest", "127.0.0.1", port, "", 0, 0, BASIC_TYPE_CLIENT, 0, LockstepVersion()));
	CHostilePauseIdler idler;
	SeatHostilePlayers(idler);
	CGameState& state = *CGameState::GetInstance();
	if (session.WaitForConnection(2.0) != 3 || !session.Connect(0))
		return {};
	session.Synchronize();
	auto frames = [&session](const std::function<bool()>& done) { return RunUntil(done, [&] { session.Update(); }, 60.0); };
	if (!frames([&] { return idler.IsPaused(); }))
		return {-1};
	for (const std::string& text : barrage)
		if (CCommand* command = ReadCommand(*ScriptReaderOver(text, false)))
			session.PostCommand(command);
	session.PostCommand(new CClientPingCommand(HOSTILE_DONE.GetHours(), HOSTILE_GUEST_MACHINE));
	const CDate start = state.GetDate();
	frames([&] { return state.GetDate() != start; });
	std::vector<int32_t> report{state.IsOutOfSync() ? 1 : 0, static_cast<int32_t>(state.GetChecksumList().size())};
	report.insert(report.end(), state.GetChecksumList().begin(), state.GetChecksumList().end());
	report.insert(report.end(), idler.changes.begin(), idler.changes.end());
	return report;
}
}

TEST(HostileGuestLockstep, NoCommandOfTheGuestsProgramTakesWhatIsNotItsOwn)
{
	const CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	ASSERT_TRUE(LoadSampleWorld(true));
	{
		std::string error;
		ASSERT_TRUE(SetUpSampleGame(HOSTILE_START, 1805, "hostile", error)) << error;
	}
	SetSystemInterface(new CStillClockSystem);
	CHandClock::Seconds() = 100.0;
	SHostileValues values;
	const std::vector<std::string> prototypes = PrototypeTexts();
	ASSERT_GT(prototypes.size(), 40u);
	values.keys = CommandKeys(prototypes);
	std::vector<std::string> barrage;
	for (int seed = 1; seed <= HOSTILE_SEEDS; ++seed)
	{
		std::mt19937 random(seed);
		for (const std::string& text : prototypes)
			for (int variant = 0; variant < HOSTILE_VARIANTS; ++variant)
				barrage.push_back(Mutate(text, values, random));
	}
	// A guest that hands its own country to the computer may act for it no more: those commands come last.
	std::stable_partition(barrage.begin(), barrage.end(), [](const std::string& text) { return text.rfind("ai_will_do", 0) != 0; });

	CCapturedLog log;
	CSession host(CGameInfo("host", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1, LockstepVersion()));
	CHostilePauseIdler idler;
	CGameState& state = *CGameState::GetInstance();
	bool seated = false;
	std::string before;
	std::string after;
	bool lifted = false;
	bool ticked = false;
	const SChildResult result = RunChildProcess([&] { return RunHostileGuest(host.GetPort(), barrage); }, [&] {
		if (!seated)
		{
			SeatHostilePlayers(idler);
			seated = true;
		}
		host.Update();
		if (host.GetMachines().GetCount() != 2)
			return;
		if (before.empty())
		{
			host.PostCommand(new CPauseGameCommand(state.GetPlayer(HOSTILE_HOST_MACHINE), true));
			before = HostsShare();
		}
		else if (!lifted && state.FindPlayer(HOSTILE_GUEST_MACHINE)->GetReportedDate() == HOSTILE_DONE)
		{
			after = HostsShare();
			host.PostCommand(new CPauseGameCommand(state.GetPlayer(HOSTILE_HOST_MACHINE), false));
			lifted = true;
		}
		else if (lifted && !ticked && !idler.IsPaused())
		{
			host.PostCommand(new CDailyTickCommand(state.GetChecksumList(), false));
			ticked = true;
		}
	}, 120.0);
	ASSERT_TRUE(result.exited);
	EXPECT_EQ(result.exitCode, 0);
	ASSERT_GE(result.report.size(), 2u) << "the guest did not join";
	const std::size_t checksums = static_cast<std::size_t>(result.report[1]);
	ASSERT_GE(result.report.size(), 2 + checksums);
	EXPECT_EQ(result.report[0], 0) << "the guest fell out of sync";
	EXPECT_FALSE(state.IsOutOfSync());
	EXPECT_EQ(std::vector<int32_t>(result.report.begin() + 2, result.report.begin() + 2 + checksums), state.GetChecksumList());
	// Paused by the host and lifted by the host, on both machines, and nothing else.
	const std::vector<int32_t> changes{1, 0, SPauseRequest::CAUSE_PLAYER, 1, 0, 0, SPauseRequest::CAUSE_PLAYER, 1};
	EXPECT_EQ(std::vector<int32_t>(result.report.begin() + 2 + checksums, result.report.end()), changes) << "on the guest";
	EXPECT_EQ(idler.changes, changes) << "on the host";
	EXPECT_TRUE(lifted) << "the guest's closing ping never came";
	EXPECT_EQ(before, after);
	UnloadSampleWorld();
}
