// The sample world's navies under the computer: in the Straits War the Brennish Crown's squadrons blockade the sea
// in front of enemy ports, in the Long Peace squadrons patrol their own coasts; no navy command is refused, and one
// or eight worker threads play the same game.
#include "../../application/MountedFolder.h"
#include "../../application/SampleWorld.h"

#include "ai/AIAdmiral.h"
#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "ai/AINavalPlan.h"
#include "ai/AIPlanNavalPatrol.h"
#include "application/CommandLine.h"
#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "map/Adjacency.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "network/CommandRegistry.h"
#include "network/Session.h"
#include "platform/PosixSystemInterface.h"
#include "script/IdRegistry.h"
#include "script/KeywordRegistry.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
// A headless game that lets the test look at the computer's navies at its start and at the turn of every month.
class CNavalWatchedGame : public CHeadlessGame
{
public:
	CNavalWatchedGame(std::function<void()> start, std::function<void()> watch)
		: m_Start(std::move(start))
		, m_Watch(std::move(watch))
	{
	}

	void StartGame() override
	{
		CHeadlessGame::StartGame();
		m_Start();
	}

	bool OnNewMonth() override
	{
		m_Watch();
		return CHeadlessGame::OnNewMonth();
	}

private:
	std::function<void()> m_Start;
	std::function<void()> m_Watch;
};

struct SNavalYear
{
	std::vector<int32_t> checksums;
	// The ships of each country's fleets at the start, from the history's orders of battle.
	std::map<std::string, int> startingShips;
	// Starting navies that lie anywhere but in a harbour of their own country.
	std::vector<std::string> strayNavies;
	// Months in which a squadron of the country lay on blockade in front of an enemy port.
	std::map<std::string, int> blockadeMonths;
	// Months in which a squadron of the country patrolled a route along its own ports.
	std::map<std::string, int> patrolMonths;
	std::map<std::string, int> refused;
};

const char* const NAVY_COMMANDS[] = {"move_order", "cancel_movement", "disband_unit", "patrol", "intercepting",
	"create_unit", "merge_units", "transfer_subunit"};

const CAIAdmiral* AdmiralOf(const CAIController& controller)
{
	const CAIKing* king = controller.GetCountryKing();
	return king != nullptr && king->IsActive() ? king->GetAdmiral() : nullptr;
}

bool OpensOntoPortOf(const CCountry* country, int sea)
{
	if (country == nullptr)
		return false;
	for (int id : country->GetOwnedProvinces())
	{
		const CProvince* province = CGameState::GetInstance()->FindProvince(id);
		if (province != nullptr && province->IsOwnedPort() && province->GetTemplate()->GetPortSeaZone() == sea)
			return true;
	}
	return false;
}

// The sea province lies off a port of a country at war with this one.
bool FacesEnemyPort(const CCountry& country, int sea)
{
	const CProvince* province = CGameState::GetInstance()->FindProvince(sea);
	for (const CAdjacency& border : province->GetTemplate()->GetAdjacencies())
	{
		const CProvince* coast = CGameState::GetInstance()->FindProvince(border.neighbour);
		if (coast == nullptr || !coast->IsLand() || !coast->IsOwnedPort())
			continue;
		for (const CCountryTag& enemy : country.GetEnemies())
		{
			if (coast->GetOwner() == enemy)
				return true;
		}
	}
	return false;
}

// Every navy the history raises lies in a port of its country that has a harbour.
void CountStartingFleets(SNavalYear& year)
{
	for (const CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		if (country == nullptr)
			continue;
		for (const CUnit* navy : country->GetUnits())
		{
			if (!navy->IsNavy())
				continue;
			const std::string tag = country->GetTag().GetText();
			year.startingShips[tag] += static_cast<int>(navy->GetSubUnits().size());
			const CProvince* port = navy->GetLocation();
			if (port == nullptr || !port->IsLand() || !port->IsOwnedPort() || !(port->GetOwner() == country->GetTag()) ||
				port->GetHarborLevel() <= 0)
				year.strayNavies.push_back(tag + " " + navy->GetName());
		}
	}
}

void WatchNavies(SNavalYear& year)
{
	for (const auto& controller : CGameState::GetInstance()->GetAIControllers())
	{
		const CAIAdmiral* admiral = AdmiralOf(*controller);
		const CCountry* country = controller->GetCountryTag().GetCountry();
		if (admiral == nullptr || country == nullptr)
			continue;
		const std::string tag = country->GetTag().GetText();
		bool blockading = false;
		bool patrolling = false;
		for (CAIAgent* child : admiral->GetChildren())
		{
			const CAIPlan* plan = child->AsPlan();
			CUnitList* navies = child->GetNavies();
			if (plan == nullptr || navies == nullptr || !child->IsActive())
				continue;
			const int target = static_cast<const CAINavalPlan*>(plan)->GetTarget();
			for (const CUnit* navy : *navies)
			{
				const CProvince* location = navy->GetLocation();
				if (plan->GetType() == 15 && location != nullptr && location->GetId() == target)
					blockading = blockading || FacesEnemyPort(*country, target);
				if (plan->GetType() == 16 && navy->IsIntercepting())
				{
					const auto* patrol = static_cast<const CAIPlanNavalPatrol*>(plan);
					for (int sea : patrol->GetRoute())
						patrolling = patrolling || OpensOntoPortOf(country, sea);
				}
			}
		}
		year.blockadeMonths[tag] += blockading ? 1 : 0;
		year.patrolMonths[tag] += patrolling ? 1 : 0;
	}
}

// A year from the start date, seed 1453, on that many worker threads.
SNavalYear PlayNavalYear(const char* start, std::size_t threads)
{
	const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
	const CMountedFolder data(TALVORA_DATA_DIR);
	EXPECT_TRUE(data.IsStarted());
	InitIds(0, 1);
	EXPECT_TRUE(LoadSampleWorld(true));
	SetUpSampleMapData();
	const std::string startWord = std::string("start=") + start;
	const std::vector<const char*> words = {"talvora", startWord.c_str(), "days=365", "seed=1453", "save=naval_year"};
	const CCommandLine commandLine(static_cast<int>(words.size()), words.data());
	CHeadlessGame::SSettings settings;
	std::string error;
	EXPECT_TRUE(CHeadlessGame::ReadSettings(commandLine, settings, error)) << error;
	SNavalYear year;
	{
		CNavalWatchedGame game([&year] { CountStartingFleets(year); }, [&year] { WatchNavies(year); });
		EXPECT_TRUE(game.Run(settings, error)) << error;
		CGameState::GetInstance()->BuildChecksumList(year.checksums);
		for (const char* keyword : NAVY_COMMANDS)
		{
			const int refused = game.GetSession()->GetRefusedCount(FindKeyword(keyword));
			if (refused > 0)
				year.refused[keyword] = refused;
		}
	}
	UnloadSampleWorld();
	ShutdownIds();
	return year;
}

int Total(const std::map<std::string, int>& months)
{
	int total = 0;
	for (const auto& [tag, count] : months)
		total += count;
	return total;
}
}

TEST(NavalYear, InTheStraitsWarTheBrennishSquadronsBlockadeEnemyPortsAlikeOnOneOrEightThreads)
{
	const SNavalYear eight = PlayNavalYear("1805.3.4", 8);
	// The Brennish Crown rules the sea; Frankmark keeps fewer ships of the line; the fleets lie in harbours.
	EXPECT_GT(eight.startingShips.at("GBR"), 2 * eight.startingShips.at("FRA"));
	EXPECT_TRUE(eight.strayNavies.empty()) << eight.strayNavies.front();
	EXPECT_GT(eight.blockadeMonths.at("GBR"), 0);
	// Every navy command must run, the armies' move orders and halts at war included.
	EXPECT_TRUE(eight.refused.empty()) << eight.refused.begin()->first << " refused " << eight.refused.begin()->second;
	const SNavalYear one = PlayNavalYear("1805.3.4", 1);
	EXPECT_EQ(one.checksums, eight.checksums);
}

TEST(NavalYear, InTheLongPeaceSquadronsPatrolTheirHomeCoasts)
{
	const SNavalYear year = PlayNavalYear("1700.1.1", 8);
	// Every country with a coast keeps a fleet in its harbours.
	for (const char* tag : {"GBR", "FRA", "OST", "SAR", "KES", "TOR", "MIR", "HAL", "DUN"})
		EXPECT_GT(year.startingShips.count(tag) != 0 ? year.startingShips.at(tag) : 0, 0) << tag;
	EXPECT_TRUE(year.strayNavies.empty()) << year.strayNavies.front();
	EXPECT_GT(Total(year.patrolMonths), 0);
	// The two great navies patrol.
	for (const char* tag : {"GBR", "FRA"})
		EXPECT_GT(year.patrolMonths.count(tag) != 0 ? year.patrolMonths.at(tag) : 0, 0) << tag;
	EXPECT_TRUE(year.refused.empty()) << year.refused.begin()->first << " refused " << year.refused.begin()->second;
}
