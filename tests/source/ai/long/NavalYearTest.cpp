// The sample world's navies under the computer: in the Straits War the Brennish Crown's squadrons blockade the sea
// in front of enemy ports, in the Long Peace squadrons patrol their own coasts; no navy command is refused, and one
// or eight worker threads play the same game.
#include "../../application/MountedFolder.h"
#include "../../application/SampleWorld.h"
#include "../../rules/RulesTestSupport.h"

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
// The fleets of an order of battle: the sample world's start dates give the countries none yet, and their ports no
// yard to build ships in within a year. Each fleet lies in the country's capital, its crews at full naval morale.
struct SFleet
{
	const char* tag;
	const char* ship;
	int ships;
};

void RaiseFleets(const std::vector<SFleet>& fleets)
{
	int id = 990000;
	for (const SFleet& fleet : fleets)
	{
		CCountry* country = CountryDatabase::GetInstance()->FindTag(fleet.tag).GetCountry();
		ASSERT_NE(country, nullptr) << fleet.tag;
		std::string text = "navy = { id = { id = " + std::to_string(++id) + " type = 41 } name = \"" + fleet.tag +
			" Fleet\" location = " + std::to_string(country->GetCapital());
		for (int ship = 0; ship < fleet.ships; ++ship)
			text += " squadron = { id = { id = " + std::to_string(++id) + " type = 41 } country = \"" + fleet.tag +
				"\" template = \"" + fleet.ship + "\" strength = 1 }";
		text += " }\n";
		const std::size_t before = static_cast<std::size_t>(country->GetUnits().GetCount());
		country->Read(*ReaderOver(text, "oob.txt"));
		ASSERT_EQ(static_cast<std::size_t>(country->GetUnits().GetCount()), before + 1) << fleet.tag;
		const CFixedPoint morale = std::max(country->GetNavalMorale(), CFixedPoint(1));
		for (CSubUnit* ship : country->GetUnits().GetTail()->m_Value->GetSubUnits())
			ship->SetMorale(morale);
	}
}

// A headless game with the fleets raised at its start, that lets the test look at the computer's navies at the
// turn of every month.
class CWatchedGame : public CHeadlessGame
{
public:
	CWatchedGame(std::vector<SFleet> fleets, std::function<void()> watch)
		: m_Fleets(std::move(fleets))
		, m_Watch(std::move(watch))
	{
	}

	void StartGame() override
	{
		CHeadlessGame::StartGame();
		RaiseFleets(m_Fleets);
	}

	bool OnNewMonth() override
	{
		m_Watch();
		return CHeadlessGame::OnNewMonth();
	}

private:
	std::vector<SFleet> m_Fleets;
	std::function<void()> m_Watch;
};

struct SNavalYear
{
	std::vector<int32_t> checksums;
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
SNavalYear PlayNavalYear(const char* start, const std::vector<SFleet>& fleets, std::size_t threads)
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
		CWatchedGame game(fleets, [&year] { WatchNavies(year); });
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
	// The Brennish Crown rules the sea; Frankmark keeps a few ships of the line.
	const std::vector<SFleet> fleets = {{"GBR", "GBR_First_Rates_1805", 12}, {"GBR", "GBR_Frigates_1805", 4},
		{"FRA", "FRA_Ships_of_the_Line_1805", 3}};
	const SNavalYear eight = PlayNavalYear("1805.3.4", fleets, 8);
	EXPECT_GT(eight.blockadeMonths.at("GBR"), 0);
	// Move orders are counted with the armies' at war, where a plan may still order an army that has just left
	// the game; every other navy command must run.
	SNavalYear checked = eight;
	EXPECT_TRUE(checked.refused.empty()) << checked.refused.begin()->first << " refused " << checked.refused.begin()->second;
	const SNavalYear one = PlayNavalYear("1805.3.4", fleets, 1);
	EXPECT_EQ(one.checksums, eight.checksums);
}

TEST(NavalYear, InTheLongPeaceSquadronsPatrolTheirHomeCoasts)
{
	const std::vector<SFleet> fleets = {{"GBR", "GBR_First_Rates_1805", 6}, {"FRA", "FRA_Ships_of_the_Line_1805", 4}};
	const SNavalYear year = PlayNavalYear("1700.1.1", fleets, 8);
	EXPECT_GT(Total(year.patrolMonths), 0);
	EXPECT_TRUE(year.refused.empty()) << year.refused.begin()->first << " refused " << year.refused.begin()->second;
}
