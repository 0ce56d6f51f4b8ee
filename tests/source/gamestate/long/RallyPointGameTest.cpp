// Frankmark's new army marches to a merging rally point at its capital in the sample world from 1805.3.4. The game is
// saved while the army is on its way; the save, loaded as a machine joining the game would load it, merges the army
// alike and ends the month with the same state checksum as the unbroken game.
#include "CountryTagOf.h"
#include "RaisedUnits.h"
#include "../../application/MountedFolder.h"
#include "../../application/SampleWorld.h"
#include "country/Country.h"
#include "country/SetRallyPointCommand.h"
#include "gamestate/SaveGameFiles.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/MoveOrderCommand.h"
#include "network/Session.h"
#include "script/IdRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const CDate RALLY_START = CDate::FromString("1805.3.4");
const CDate RALLY_END = CDate::FromString("1805.4.4");
const char* const RALLY_BRIGADE = "FRA_Line_Infantry_Brigade_1805";

struct SRallyEnd
{
	std::vector<int32_t> checksums;
	int regimentsAtCapital = 0;
	bool arrivalGone = false;
	bool listEmpty = false;
};

CHeadlessGame::SSettings RallySettings()
{
	CHeadlessGame::SSettings settings;
	settings.ai = false;
	settings.until = RALLY_END;
	return settings;
}

// A province of Frankmark two borders from the capital, so that the march takes some days.
int FarFrenchProvince(const CCountry& france)
{
	const CGameState& state = *CGameState::GetInstance();
	const CProvinceTemplate& capital = *state.FindProvince(france.GetCapital())->GetTemplate();
	for (const CAdjacency& near : capital.GetAdjacencies())
	{
		for (const CAdjacency& beyond : state.FindProvince(near.neighbour)->GetTemplate()->GetAdjacencies())
		{
			const CProvince* province = state.FindProvince(beyond.neighbour);
			if (beyond.neighbour != france.GetCapital() && !capital.IsAdjacentTo(beyond.neighbour) && province->GetOwner() == france.GetTag())
				return beyond.neighbour;
		}
	}
	return 0;
}

// The regiments of Frankmark's field armies at the capital.
int RegimentsAtCapital()
{
	const CCountry& france = *TagOf("FRA").GetCountry();
	int regiments = 0;
	for (const CUnit* unit : CGameState::GetInstance()->FindProvince(france.GetCapital())->GetUnits())
		regiments += unit->IsArmy() && !unit->IsGarrison() && unit->GetCountry() == france.GetTag() ? unit->GetNumSubUnits() : 0;
	return regiments;
}

SRallyEnd RallyEnd(const CIdPair& arrival)
{
	SRallyEnd end;
	CGameState::GetInstance()->BuildChecksumList(end.checksums);
	end.regimentsAtCapital = RegimentsAtCapital();
	end.arrivalGone = FindObjectById(arrival) == nullptr;
	const CCountry& france = *TagOf("FRA").GetCountry();
	end.listEmpty = france.GetRallyPoints().size() == 1 && france.GetRallyPoints()[0].GetUnits().empty();
	return end;
}

// The unbroken game: saved as "rally_midway" on the first day the new army is on its way.
SRallyEnd PlayUnbrokenRally(CIdPair& arrival, int& regimentsBefore)
{
	CHeadlessGame::SSettings settings = RallySettings();
	settings.startDate = RALLY_START;
	settings.seeded = true;
	settings.seed = 1805;
	CHeadlessGame game;
	std::string error;
	EXPECT_TRUE(game.Start(settings, error)) << error;
	CGameState& state = *CGameState::GetInstance();
	CCountry& france = *TagOf("FRA").GetCountry();
	const int capital = france.GetCapital();
	const int far = FarFrenchProvince(france);
	EXPECT_NE(far, 0);
	RaiseUnit<CArmy>(france, *state.FindProvince(capital), {RALLY_BRIGADE}, "Home Guard");
	regimentsBefore = RegimentsAtCapital();
	CArmy* recruits = RaiseUnit<CArmy>(france, *state.FindProvince(far), {RALLY_BRIGADE}, "Recruits");
	arrival = recruits->GetPair();
	CSession& session = *game.GetSession();
	session.PostCommand(new CSetRallyPointCommand(false, TagOf("FRA"), true, capital, true, false));
	session.PostCommand(new CMoveOrderCommand(*recruits, {capital}, true, false, false));
	CDate next = state.GetDate();
	next.AddHours(CDate::HOURS_PER_DAY);
	game.PlayUntil(next);
	france.FindRallyPoint(capital, false)->AddUnit(arrival);
	EXPECT_TRUE(recruits->IsMoving());
	std::string path;
	EXPECT_TRUE(CSaveGameFiles::Save("rally_midway", path, error)) << error;
	game.PlayUntil(RALLY_END);
	return RallyEnd(arrival);
}

SRallyEnd PlayOnFromMidway(const CIdPair& arrival)
{
	CHeadlessGame::SSettings settings = RallySettings();
	settings.load = "rally_midway";
	CHeadlessGame game;
	std::string error;
	EXPECT_TRUE(game.Start(settings, error)) << error;
	const CCountry& france = *TagOf("FRA").GetCountry();
	EXPECT_EQ(france.GetRallyPoints().size(), 1u);
	EXPECT_EQ(france.GetRallyPoints()[0].GetUnits(), std::vector<CIdPair>{arrival}) << "the army on its way is saved";
	game.PlayUntil(RALLY_END);
	return RallyEnd(arrival);
}
}

TEST(RallyPointGame, AnArmySavedOnItsWayToAMergingPointMergesAlikeAfterLoading)
{
	const CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	InitIds(0, 1);
	EXPECT_TRUE(LoadSampleWorld(true));
	SetUpSampleMapData();
	CIdPair arrival;
	int regimentsBefore = 0;
	const SRallyEnd unbroken = PlayUnbrokenRally(arrival, regimentsBefore);
	EXPECT_EQ(unbroken.regimentsAtCapital, regimentsBefore + 1) << "the recruits joined an army at the capital";
	EXPECT_TRUE(unbroken.arrivalGone);
	EXPECT_TRUE(unbroken.listEmpty);
	const SRallyEnd loaded = PlayOnFromMidway(arrival);
	EXPECT_EQ(loaded.regimentsAtCapital, regimentsBefore + 1);
	EXPECT_TRUE(loaded.arrivalGone);
	EXPECT_TRUE(loaded.listEmpty);
	EXPECT_EQ(loaded.checksums, unbroken.checksums) << "both machines end the month alike";
	UnloadSampleWorld();
	ShutdownIds();
}
