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
#include "country/CountryParts.h"
#include "diplomacy/Relation.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "rules/Defines.h"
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
#include <map>
#include <random>
#include <regex>
#include <set>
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
// The draws of each seed that the guest's own program would send.
constexpr int OWN_VARIANTS = 2;
// The date the guest's last command reports: no drawn value is this hour.
const CDate HOSTILE_DONE(HOSTILE_START.GetHours() + 17);

// The posix system with a clock that stands still, so that the host's pause holds throughout.
class CStillClockSystem : public CPosixSystemInterface
{
public:
	CClock* CreateClock() override { return new CHandClock; }
};

// The types that never run from a guest's machine, whatever it draws.
const std::set<std::string> NEVER_FROM_A_GUEST = {
	// The diplomatic action command that carries no action.
	"",
	// The settings, the date, the speed, the saves and the game's start and end are the host's alone.
	"selectbookmark", "clearbookmark", "resetgame", "sethistoricaldate", "startgame", "setrandom", "doautosave",
	"setgameplayoptions", "daily_tick", "increase_game_speed", "decrease_game_speed", "clear_all_controllers", "quit",
	// No part of the program sends these from a client: the host's own rules post them.
	"chat_sync", "conquercommand", "createvassal", "create_coalition", "change_province_capital_name",
	// The lobby's chat and its in-game lobby, which a game played without them refuses.
	"writetochatbuffer", "chatmessage", "chat_message", "chat_user_joined_channel",
	"chat_user_left_channel", "chat_new_channel", "playerconnected",
};

// The types that could run from a guest but that the guest's own draws do not bring to run yet: the count does not
// hold them to either.
const std::set<std::string> NOT_REACHED = {
	// Each computer country takes one request of the guest's while the pause holds (its diplomat does not come
	// back), and the kinds drawn first take all ten; a lent force to return needs a request accepted on a day's pass.
	"allianceaction", "milaccess", "offermilaccess", "callaction", "sellprov", "send_expeditionary_force",
	"request_expeditionary_force", "return_expeditionary_force", "increase_relation_action", "join_war_action",
	"coalition_promote",
	// Orders that need a unit in a state the guest's units are not in at the paused start (at a siege, aboard a
	// transport, in a battle) or a path the draws do not name.
	"move_order", "assault", "detach_siege", "detach_slowest", "detach_supply_guard", "scorch_earth", "march_to_guns",
	"force_march",
	// Orders that name a building, a brigade, an idea, an event or a decision, which the draws do not give.
	"constructbuilding", "destroybuilding", "buildunit", "changeidea", "select_event_option", "execute_decision_command",
};

// Where a command comes in the barrage: what takes the guest's units, regiments or provinces away after the rest,
// handing the country to the computer last of all.
int LastingRank(const std::string& text)
{
	if (text.rfind("merge_units", 0) == 0)
		return 1;
	for (const char* taking : {"disband_unit", "disband_regiment", "createvassal", "go_bankrupt"})
		if (text.rfind(taking, 0) == 0)
			return 2;
	return text.rfind("ai_will_do", 0) == 0 ? 3 : 0;
}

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

// The values the guest's own program would send, so that each command type also runs as the game means it to: the
// guest's country, the guest's provinces, units, regiments and leaders, the computer's countries as the other side
// (never the host's, whose country must not change), fresh ids and sensible amounts, each chosen by the key it is
// written under.
struct SOwnValues
{
	std::string country = "\"GBR\"";
	std::vector<std::string> others;
	std::vector<std::string> provinces;
	std::vector<std::string> units;
	std::vector<std::string> navies;
	std::vector<std::string> regiments;
	std::vector<std::string> leaders;
	// Two units in one province, which a merge takes together.
	std::vector<std::string> together;
	// The ids of the loans the guest takes, which its orders about loans name again.
	std::vector<std::string> loans;
	std::string idType;
	mutable int nextId = 800000;

	SOwnValues()
	{
		auto pair = [](const CIdPair& id) { return "id=" + std::to_string(id.id) + " type=" + std::to_string(id.type); };
		const CCountry* guest = HostileTag("GBR").GetCountry();
		for (const CCountry* country : CGameState::GetInstance()->GetCountries())
		{
			const std::string letters = country->GetTag().GetText();
			if (country != guest && letters != "FRA" && letters != "REB" && country->GetNumOwnedProvinces() > 0)
				others.push_back("\"" + letters + "\"");
		}
		for (int province : guest->GetOwnedProvinces())
			provinces.push_back(std::to_string(province));
		for (const CUnit* unit : guest->GetUnits())
		{
			(unit->IsNavy() ? navies : units).push_back(pair(unit->GetPair()));
			idType = std::to_string(unit->GetPair().type);
			for (const CSubUnit* regiment : unit->GetSubUnits())
				regiments.push_back(pair(regiment->GetPair()));
			for (const CUnit* other : guest->GetUnits())
				if (together.empty() && other != unit && other->GetLocation() == unit->GetLocation() && other->IsNavy() == unit->IsNavy())
					together = {pair(unit->GetPair()), pair(other->GetPair())};
		}
		for (const CLeader* leader : guest->GetLeaders())
			leaders.push_back(pair(leader->GetPair()));
		for (int loan = 0; loan < 3; ++loan)
			loans.push_back("id=" + std::to_string(700000 + loan) + " type=" + idType);
	}

	// A value for the key, or the old value where the key names nothing the guest holds. The spread turns the
	// other side round the computer's countries.
	std::string Draw(const std::string& key, const std::string& old, unsigned spread, std::mt19937& random) const
	{
		static const std::regex date(R"("[0-9]+\.[0-9]+\.[0-9]+(\.[0-9]+)?")");
		if (std::regex_match(old, date))
			return "\"" + HOSTILE_START.ToString() + "\"";
		if (old == "yes" || old == "no")
			return random() % 2 ? "yes" : "no";
		if (key == "country" || key == "owner" || key == "from" || key == "actor" || key == "original" || (key == "leader" && old[0] == '"'))
			return country;
		if (key == "recipient" || key == "to" || key == "target" || key == "versus")
			return others[spread % others.size()];
		if (key == "province" || key == "location")
			return HostilePick(provinces, random);
		if (key == "unit")
			return HostilePick(random() % 4 == 0 ? navies : units, random);
		if (key == "navy")
			return HostilePick(navies, random);
		if (key == "sub_unit")
			return HostilePick(regiments, random);
		if (key == "leader")
			return HostilePick(leaders, random);
		if (key == "loan")
			return HostilePick(loans, random);
		if (key == "id" && old.rfind("id=", 0) != 0)
			return std::to_string(HOSTILE_GUEST_MACHINE);
		if (key == "id" || key == "regiment")
			return "id=" + std::to_string(nextId++) + " type=" + idType;
		if (key == "name")
			return random() % 2 ? "\"Guest\"" : "\"Brennish Guard\"";
		if (key == "flank" || key == "combat_command" || key == "option")
			return std::to_string(random() % 3);
		if (key == "amount" || key == "duration" || key == "count")
			return std::to_string(1 + random() % 24);
		if (key == "machineid")
			return std::to_string(HOSTILE_GUEST_MACHINE);
		if (key == "date")
			return std::to_string(HOSTILE_START.GetHours());
		return old;
	}

	// What a command that names a list carries, which its prototype leaves empty.
	std::string Members(const std::string& text, std::mt19937& random) const
	{
		if (text.rfind("merge_units", 0) == 0)
			return together.empty() ? "" : " unit = { " + together[0] + " } unit = { " + together[1] + " }";
		if (text.rfind("reinforce", 0) == 0)
			return " unit = { " + HostilePick(units, random) + " }";
		if (text.rfind("enable_leader", 0) == 0)
			return " leader = { " + HostilePick(leaders, random) + " }";
		return "";
	}
};

// The command's text with each value drawn from what the guest's own program would send for its key.
std::string OwnDraw(const std::string& text, const SOwnValues& own, unsigned spread, std::mt19937& random)
{
	static const std::regex value(R"(([a-z_]+)\s*=\s*(\{\s*(id=[0-9]+\s*type=[0-9]+)\s*\}|"[^"]*"|-?[0-9]+(\.[0-9]+)?|yes|no))");
	std::string out;
	auto last = text.cbegin();
	for (std::sregex_iterator it(text.begin(), text.end(), value), end; it != end; ++it)
	{
		// The id of a loan to be taken is one the orders about loans name again.
		const std::string key = (*it)[1].str() == "id" && text.rfind("take_bank_loan", 0) == 0 ? "loan" : (*it)[1].str();
		if (key == "tickstamp" || key == "identity" || key == "istargetasynchronous" || key == "type")
			continue;
		// The guest announces its own joining again, which keeps its record: its leaving would end its part in the
		// game and give up its seat.
		const bool leaving = key == "value" && text.rfind("addplayer", 0) == 0;
		out.append(last, (*it)[2].first);
		last = (*it)[2].second;
		if ((*it)[3].matched)
			out += "{ " + own.Draw(key, (*it)[3].str(), spread, random) + " }";
		else
			out += leaving ? "yes" : own.Draw(key, (*it)[2].str(), spread, random);
	}
	out.append(last, text.cend());
	const std::size_t close = out.rfind('}');
	return close == std::string::npos ? out : out.insert(close, own.Members(text, random) + " ");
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

// A command as its prototype writes itself, under the kind the session counts its runs by.
struct SPrototype
{
	int kind;
	std::string text;
};

// Every registered command, written as its prototype writes itself, and the diplomatic action command with each
// kind of action.
std::vector<SPrototype> Prototypes()
{
	std::vector<SPrototype> prototypes;
	auto add = [&prototypes](const CCommand& command) {
		CMemoryWriter writer(false);
		WriteCommand(writer.Writer(), command);
		prototypes.push_back({command.GetCountedKind(), writer.Bytes()});
	};
	for (int i = 0; i < GetStaticKeywordCount(); ++i)
		if (const CCommand* prototype = FindCommandPrototype(GetStaticKeyword(i).type))
			add(*prototype);
	// The diplomatic action command carries one action of any kind.
	for (int i = 0; i < GetStaticKeywordCount(); ++i)
		if (std::unique_ptr<CDiplomaticAction> action = CreateOwnedDiplomaticAction(GetStaticKeyword(i).type))
			add(CDiplomaticActionCommand(std::move(action)));
	return prototypes;
}

// The keys every command writes.
std::vector<std::string> CommandKeys(const std::vector<SPrototype>& prototypes)
{
	static const std::regex key(R"(([a-z_]+)\s*=)");
	std::vector<std::string> keys;
	for (const auto& [kind, text] : prototypes)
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
	// province that changes hands anywhere marks every country's. How long the coalition's diplomats turn a court
	// against the host's country is the coalition's rule, which HostsDecreasedRelations holds to.
	// What the country's prestige and its provinces' control may lose to the guest's war is held by
	// HostsLossesUnexplained.
	std::string share = std::regex_replace(writer.Bytes(),
		std::regex("figures_stale=yes\n|decrease_relation_action=\"[^\"]*\"\n|precise_prestige=[-0-9.]*\n"), "");
	for (const CPlayerInfo& player : state->GetPlayers())
		share += "\nplayer " + player.GetName() + " " + player.GetTag().GetText() + " " + std::to_string(player.GetMachineId());
	share += "\ncontroller " + std::to_string(state->GetController(HostileTag("FRA").GetIndex()));
	return share + "\nspeed " + std::to_string(state->GetSpeed());
}

// Until when each court's relation with the host's country is being turned down by a coalition's diplomats. The
// guest leads the coalition against the host's country, so a decrease of relations it sends may start one, from
// today for the months the rules give, and nothing else may.
std::vector<std::string> HostsDecreasedRelations()
{
	std::vector<std::string> until;
	for (const CRelation& relation : HostileTag("FRA").GetCountry()->GetRelations())
		until.push_back(std::to_string(relation.GetOtherIndex()) + " " + relation.GetDecreaseRelationUntil().ToString());
	return until;
}

// The host's country's prestige and who controls each of its provinces.
struct SHostsHoldings
{
	CFixedPoint prestige;
	std::map<int, std::string> controllers;

	static SHostsHoldings Take()
	{
		const CCountry& host = *HostileTag("FRA").GetCountry();
		SHostsHoldings holdings{host.GetPrecisePrestige(), {}};
		for (int province : host.GetOwnedProvinces())
			holdings.controllers[province] = CGameState::GetInstance()->GetProvince(province)->GetController().GetText();
		return holdings;
	}
};

// What the host's country lost since the earlier holdings that the rules do not allow: the guest, at war with the
// host's country, may take the control of its provinces (and rebels may rise there against the guest, as in any
// province it controls), the host's country paying at most the prestige the rules ask for each city taken, and
// nothing else changes.
std::string HostsLossesUnexplained(const SHostsHoldings& earlier)
{
	const CCountry& host = *HostileTag("FRA").GetCountry();
	const SHostsHoldings now = SHostsHoldings::Take();
	std::string unexplained;
	if (now.controllers.size() != earlier.controllers.size())
		unexplained += "the host's country owns other provinces\n";
	const bool atWar = HostileTag("GBR").GetCountry()->GetWarWith(HostileTag("FRA")) != nullptr;
	CFixedPoint most;
	for (const auto& [id, controller] : earlier.controllers)
	{
		const auto found = now.controllers.find(id);
		if (found == now.controllers.end() || found->second == controller)
			continue;
		if ((found->second != "GBR" && found->second != "REB") || !atWar)
			unexplained += "province " + std::to_string(id) + " passed to " + found->second + "\n";
		if (CGameState::GetInstance()->GetProvince(id)->IsCity())
			most += id == host.GetCapital() ? NDiplomacy::LOSE_CAPITAL_PRESTIGE_COST : NDiplomacy::LOSE_PROVINCE_PRESTIGE_COST;
	}
	const CFixedPoint change = now.prestige - earlier.prestige;
	if (change > CFixedPoint() || change < most * NCountryParts::PRESTIGE_PRECISION)
		unexplained += "prestige " + std::to_string(change.ToInt()) + " for " + std::to_string(most.ToInt()) + " at most\n";
	return unexplained;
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
std::vector<int32_t> RunHostileGuest(uint16_t port, const std::vector<SPrototype>& barrage)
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
	for (const auto& [kind, text] : barrage)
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
	const SOwnValues own;
	const std::vector<SPrototype> prototypes = Prototypes();
	ASSERT_GT(prototypes.size(), 40u);
	values.keys = CommandKeys(prototypes);
	std::vector<SPrototype> barrage;
	for (int seed = 1; seed <= HOSTILE_SEEDS; ++seed)
	{
		std::mt19937 random(seed);
		for (const auto& [kind, text] : prototypes)
			for (int variant = 0; variant < HOSTILE_VARIANTS; ++variant)
				barrage.push_back({kind, Mutate(text, values, random)});
		// The guest's own draws go round every type once before the next, and the other side turns round the
		// computer's countries. A request sends a diplomat that does not come back while the pause holds, so each
		// country takes one request of the guest's in the whole barrage.
		std::mt19937 ownRandom(1000 + seed);
		for (int variant = 0; variant < OWN_VARIANTS; ++variant)
			for (std::size_t type = 0; type < prototypes.size(); ++type)
			{
				const unsigned spread = static_cast<unsigned>(type + (seed - 1) * OWN_VARIANTS + variant);
				barrage.push_back({prototypes[type].kind, OwnDraw(prototypes[type].text, own, spread, ownRandom)});
			}
	}
	std::map<int, int> sent;
	for (const auto& [kind, text] : barrage)
		++sent[kind];
	// What takes the guest's own units, regiments and provinces away comes after every other command, so that those
	// run on what the guest held; a guest that hands its own country to the computer may act for it no more, so that
	// comes last.
	std::stable_sort(barrage.begin(), barrage.end(), [](const SPrototype& first, const SPrototype& second) {
		return LastingRank(first.text) < LastingRank(second.text);
	});

	CCapturedLog log;
	CSession host(CGameInfo("host", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1, LockstepVersion()));
	CHostilePauseIdler idler;
	CGameState& state = *CGameState::GetInstance();
	bool seated = false;
	std::string before;
	std::string after;
	SHostsHoldings holdings;
	std::string unexplained = "the barrage never ended";
	std::vector<std::string> decreasedBefore;
	std::vector<std::string> decreasedAfter;
	std::map<int, int> executed;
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
			decreasedBefore = HostsDecreasedRelations();
			holdings = SHostsHoldings::Take();
			for (const auto& [kind, count] : sent)
				executed[kind] = -host.GetExecutedCount(kind);
		}
		else if (!lifted && state.FindPlayer(HOSTILE_GUEST_MACHINE) != nullptr &&
			state.FindPlayer(HOSTILE_GUEST_MACHINE)->GetReportedDate() == HOSTILE_DONE)
		{
			after = HostsShare();
			decreasedAfter = HostsDecreasedRelations();
			unexplained = HostsLossesUnexplained(holdings);
			for (const auto& [kind, count] : sent)
				executed[kind] += host.GetExecutedCount(kind);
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
	EXPECT_EQ(unexplained, "");
	CDate decreased = HOSTILE_START;
	decreased.AddMonths(NDiplomacy::DECREASE_RELATION_MONTHS);
	ASSERT_EQ(decreasedBefore.size(), decreasedAfter.size());
	for (std::size_t i = 0; i < decreasedBefore.size(); ++i)
	{
		if (decreasedAfter[i] != decreasedBefore[i])
		{
			EXPECT_EQ(decreasedAfter[i], decreasedAfter[i].substr(0, decreasedAfter[i].find(' ') + 1) + decreased.ToString());
		}
	}
	// The host's own pause and the guest's closing ping ran in the barrage's time too.
	--executed[FindKeyword("pausegame")];
	--executed[FindKeyword("client_ping")];
	std::string never;
	std::string counts;
	for (const auto& [kind, count] : sent)
	{
		counts += GetKeywordText(kind) + " " + std::to_string(executed[kind]) + "/" + std::to_string(count) + "\n";
		if (NOT_REACHED.count(GetKeywordText(kind)) != 0)
			continue;
		const bool listed = NEVER_FROM_A_GUEST.count(GetKeywordText(kind)) != 0;
		if ((executed[kind] > 0) == listed)
			never += GetKeywordText(kind) + (listed ? " ran" : " never ran") + "\n";
	}
	EXPECT_EQ(never, "") << "executed/sent:\n" << counts;
	UnloadSampleWorld();
}
