// Two game years of the sample world, played day by day: the same game on one worker thread and on eight.
#include "CountryTagOf.h"
#include "../../application/MountedFolder.h"

#include "application/GameDatabases.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/SubUnit.h"
#include "rules/BrigadeDatabase.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/IdRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <memory>
#include <vector>

namespace
{
constexpr int DAYS_OF_TWO_YEARS = 2 * 365;

// Every land province, in id order, goes to the countries other than the placeholder and the rebels in turn, a run
// of provinces each: the countries have land until history gives it to them.
void DealProvinces(CGameState& state)
{
	std::vector<CCountryTag> owners;
	for (const CCountry* country : state.GetCountries())
	{
		if (country->GetTag().IsValid() && !country->GetTag().IsRebel())
			owners.push_back(country->GetTag());
	}
	std::vector<CProvince*> land;
	for (CProvince* province : state.GetProvinces())
	{
		if (province != nullptr && province->GetId() > 0 && province->GetTemplate()->IsLand())
			land.push_back(province);
	}
	for (std::size_t i = 0; i < land.size(); ++i)
		land[i]->ChangeOwner(owners[i * owners.size() / land.size()], state.GetDate(), false);
}

// A war that ends in a white peace within the two years, one kept by its occupation, and armies: some without
// regiments, which the computer disbands, some that stay.
void StartConflicts(CGameState& state)
{
	CWar& shortWar = *state.AddWar(std::make_unique<CWar>(TagOf("FRA"), TagOf("GBR")));
	shortWar.SetActionDate(CDate::FromString("1698.6.1"));
	shortWar.AddAttacker(TagOf("FRA"));
	shortWar.AddDefender(TagOf("GBR"));
	shortWar.AddDefender(TagOf("DUN"));
	CWar& longWar = *state.AddWar(std::make_unique<CWar>(TagOf("VAL"), TagOf("OST")));
	longWar.SetActionDate(CDate::FromString("1699.1.1"));
	longWar.AddAttacker(TagOf("VAL"));
	longWar.AddDefender(TagOf("OST"));
	CCountry& ostmark = *TagOf("OST").GetCountry();
	state.GetProvince(ostmark.GetOwnedProvinces().front())->SetController(TagOf("VAL"), state.GetDate(), false);
	const CBrigade* brigade = CBrigadeDatabase::GetInstance()->GetBrigade("FRA_Line_Infantry_Brigade_1805");
	for (CCountry* country : state.GetCountries())
	{
		if (country->GetNumOwnedProvinces() == 0)
			continue;
		CProvince* home = state.GetProvince(country->GetOwnedProvinces().front());
		for (int regiments : {0, 2})
		{
			CArmy* army = new CArmy();
			army->Create(state.NewUnitId());
			country->AddUnit(army);
			army->SetLocation(home, false);
			std::vector<CSubUnit*> subUnits;
			for (int i = 0; i < regiments; ++i)
			{
				subUnits.push_back(new CSubUnit());
				subUnits.back()->Create(state.NewUnitId());
				subUnits.back()->SetTemplate(brigade);
				subUnits.back()->SetStrength(CFixedPoint(2500));
			}
			army->AddSubUnits(subUnits);
		}
	}
}

// The sample world from its start date, played day by day for two years on that many worker threads; the state's
// checksum list at the end, with the numbers of wars ended and of units left.
struct SPlayedYears
{
	std::vector<int32_t> checksums;
	std::size_t previousWars = 0;
	int units = 0;
};

SPlayedYears PlayTwoYears(std::size_t threads)
{
	const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
	const CMountedFolder data(TALVORA_DATA_DIR);
	EXPECT_TRUE(data.IsStarted());
	InitIds(0, 1);
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	EXPECT_TRUE(LoadTextDatabase("localisation", "", 0, 1));
	LoadDefines();
	LoadGameDatabases();
	InitGameState();
	SetSynchedRandomSeed(1805);
	ReseedSynchedRandom();
	CGameState& state = *CGameState::GetInstance();
	DealProvinces(state);
	StartConflicts(state);
	state.MonthlyUpdate(false);
	for (int day = 0; day < DAYS_OF_TWO_YEARS; ++day)
	{
		// As provinces change hands in a real game: every country's figures are due for the parallel pass.
		for (CCountry* country : state.GetCountries())
			country->SetCachedDataDirty();
		state.HourlyTick(state.GetChecksumList(), true);
	}
	SPlayedYears played;
	state.BuildChecksumList(played.checksums);
	played.previousWars = state.GetPreviousWars().size();
	// The rebels' armies come and go with the risings; the countries' own are counted.
	for (const CCountry* country : state.GetCountries())
	{
		if (!country->GetTag().IsRebel())
			played.units += country->GetUnits().GetCount();
	}
	EXPECT_EQ(state.GetDate().GetYear(), 1702);
	CGameState::DestroyInstance();
	DestroyGameDatabases();
	SetTextDatabase(nullptr);
	ShutdownIds();
	return played;
}
}

// The two years are played once on each number of threads: the run on one thread is the second game of the
// process, so that equal checksums show the game the same when played again and on any number of threads.
TEST(SampleWorldYears, TwoYearsPlayTheSameTwiceAndOnOneOrEightWorkerThreads)
{
	const SPlayedYears first = PlayTwoYears(8);
	EXPECT_EQ(first.previousWars, 1u) << "the war without occupation ended in a white peace";
	EXPECT_EQ(first.units, 12) << "the computer disbanded its twelve armies without regiments";
	const SPlayedYears second = PlayTwoYears(1);
	EXPECT_EQ(second.checksums, first.checksums);
	EXPECT_EQ(second.previousWars, first.previousWars);
	EXPECT_EQ(second.units, first.units);
}
