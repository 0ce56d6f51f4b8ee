// Two years of the sample world from 1805.3.4, the Straits War, every country run by the computer: the countries
// recruit, their plans lead their armies to besiege and hold enemy provinces, every army order runs, and the game
// ends the same on one worker thread or eight.
#include "../../application/MountedFolder.h"
#include "../../application/SampleWorld.h"

#include "ai/AIController.h"
#include "application/CommandLine.h"
#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "country/Country.h"
#include "country/Ledger.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Combat.h"
#include "military/Unit.h"
#include "network/CommandRegistry.h"
#include "network/Session.h"
#include "platform/PosixSystemInterface.h"
#include "script/IdRegistry.h"
#include "script/KeywordRegistry.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
struct SWarPlayed
{
	std::vector<int32_t> checksums;
	// The state checksum at the turn of every month, to find the first month that differs.
	std::vector<int32_t> monthlyChecksums;
	float recruitment = 0.0f;
	// Who held each land province when the game began.
	std::map<int, int> startControllers;
	// Provinces besieged by a country at war with their owner on some day.
	std::set<int> besieged;
	// Provinces taken since the start and held by a country at war with their owner at the turn of some month.
	std::set<int> occupied;
	// The keywords of the commands refused when posted, by the country that posted them.
	std::vector<std::string> refused;
	// Commands the session refused to run, by keyword.
	std::map<std::string, int> refusedToRun;
};

// The army orders of the plans; every one of them must run.
const char* const ARMY_ORDERS[] = {"move_order", "cancel_movement", "hide_in_fortress", "evading", "march_to_guns",
	"load_unit", "create_unit", "transfer_subunit", "merge_units", "assault"};

bool IsEnemyOf(const CCountryTag& tag, const CCountryTag& owner)
{
	const CCountry* country = tag.GetCountry();
	return country != nullptr && !tag.IsRebel() && tag.GetIndex() != owner.GetIndex() && country->IsAtWarWith(owner);
}

// Where enemies besiege a country's provinces: a siege may begin and end within a month.
void WatchSieges(SWarPlayed& played)
{
	for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
	{
		if (province == nullptr || !province->IsLand() || !province->GetOwner().IsValid())
			continue;
		const CCombat* siege = province->GetSiege();
		if (siege != nullptr && IsEnemyOf(siege->GetMainAttacker(), province->GetOwner()))
			played.besieged.insert(province->GetId());
	}
}

// Where enemies hold a country's provinces, and the state's checksum, at the turn of a month.
void WatchFronts(SWarPlayed& played)
{
	const CGameState& state = *CGameState::GetInstance();
	std::vector<int32_t> sums;
	state.BuildChecksumList(sums);
	played.monthlyChecksums.push_back(sums.front());
	for (const CProvince* province : state.GetProvinces())
	{
		if (province == nullptr || !province->IsLand() || !province->GetOwner().IsValid())
			continue;
		const auto start = played.startControllers.find(province->GetId());
		const bool taken = start == played.startControllers.end() || start->second != province->GetController().GetIndex();
		if (taken && IsEnemyOf(province->GetController(), province->GetOwner()))
			played.occupied.insert(province->GetId());
	}
}

// A headless game that lets the test look at the fronts at the turn of every month.
class CWatchedGame : public CHeadlessGame
{
public:
	explicit CWatchedGame(SWarPlayed& played)
		: m_Played(played)
	{
	}

	void StartGame() override
	{
		CHeadlessGame::StartGame();
		for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
		{
			if (province != nullptr && province->IsLand())
				m_Played.startControllers[province->GetId()] = province->GetController().GetIndex();
		}
	}

	void OnNewDay() override
	{
		CHeadlessGame::OnNewDay();
		WatchSieges(m_Played);
	}

	bool OnNewMonth() override
	{
		WatchFronts(m_Played);
		return CHeadlessGame::OnNewMonth();
	}

private:
	SWarPlayed& m_Played;
};

// Two years from 1805.3.4, seed 1805, on that many worker threads, with the unit commands and the map's ports and
// sea routes as the program has them.
SWarPlayed PlayWar(std::size_t threads)
{
	const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
	const CMountedFolder data(TALVORA_DATA_DIR);
	EXPECT_TRUE(data.IsStarted());
	InitIds(0, 1);
	EXPECT_TRUE(LoadSampleWorld(true));
	SetUpSampleMapData();
	SWarPlayed played;
	const std::vector<const char*> words = {"talvora", "start=1805.3.4", "days=730", "seed=1805", "save=computer_war"};
	const CCommandLine commandLine(static_cast<int>(words.size()), words.data());
	CHeadlessGame::SSettings settings;
	std::string error;
	EXPECT_TRUE(CHeadlessGame::ReadSettings(commandLine, settings, error)) << error;
	{
		CWatchedGame game(played);
		EXPECT_TRUE(game.Run(settings, error)) << error;
		const CGameState& state = *CGameState::GetInstance();
		state.BuildChecksumList(played.checksums);
		for (const auto& controller : state.GetAIControllers())
		{
			for (int type : controller->GetRefusedCommands())
				played.refused.push_back(controller->GetCountryTag().GetText() + " " + GetKeywordText(type));
		}
		for (const char* keyword : ARMY_ORDERS)
		{
			const int refused = game.GetSession()->GetRefusedCount(FindKeyword(keyword));
			if (refused > 0)
				played.refusedToRun[keyword] = refused;
		}
		// What recruiting cost in the last year and this one.
		for (const CCountry* country : state.GetCountries())
		{
			if (country == nullptr)
				continue;
			const CLedger& ledger = country->GetLedger();
			played.recruitment += (ledger.GetLastYearExpense()[EXPENSE_LAND_RECRUITMENT] +
									  ledger.GetThisYearExpense()[EXPENSE_LAND_RECRUITMENT])
									  .ToFloat();
		}
	}
	UnloadSampleWorld();
	ShutdownIds();
	return played;
}

std::size_t FirstDifference(const std::vector<int32_t>& one, const std::vector<int32_t>& other)
{
	std::size_t month = 0;
	while (month < one.size() && month < other.size() && one[month] == other[month])
		++month;
	return month;
}
}

TEST(ComputerWar, TwoYearsOfWarRecruitBesiegeOccupyAndPlayTheSameOnAnyNumberOfThreads)
{
	const SWarPlayed eight = PlayWar(8);
	EXPECT_GT(eight.recruitment, 0.0f) << "regiments were recruited";
	EXPECT_FALSE(eight.besieged.empty()) << "no enemy province was besieged";
	EXPECT_FALSE(eight.occupied.empty()) << "no enemy province was occupied";
	// Every army order must run.
	const auto isChecked = [](const std::string& keyword) {
		return std::find(std::begin(ARMY_ORDERS), std::end(ARMY_ORDERS), keyword) != std::end(ARMY_ORDERS);
	};
	for (const std::string& refused : eight.refused)
		EXPECT_FALSE(isChecked(refused.substr(refused.find(' ') + 1))) << refused << " refused when posted";
	for (const auto& [keyword, count] : eight.refusedToRun)
		EXPECT_FALSE(isChecked(keyword)) << keyword << " refused " << count << " times when run";
	std::cout << "recruitment " << eight.recruitment << ", besieged " << eight.besieged.size() << ", occupied "
			  << eight.occupied.size() << std::endl;
	const SWarPlayed single = PlayWar(1);
	EXPECT_EQ(single.checksums, eight.checksums)
		<< "first month apart: " << FirstDifference(single.monthlyChecksums, eight.monthlyChecksums);
}
