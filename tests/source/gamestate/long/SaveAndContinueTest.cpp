// Ten years of the sample world from 1700.1.1 without the computer players' turns, with a war between Frankmark and
// Castellane whose armies march, fight and besiege, loans falling due and a country running into bankruptcy. Saved at
// several points of one unbroken game, each save loaded and played on to the end equals the unbroken game: the same
// state checksum and the same save, byte for byte. The unbroken game runs on eight worker threads, the loaded ones on
// one.
#include "CountryTagOf.h"
#include "../../application/MountedFolder.h"
#include "../../application/SampleWorld.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/Loan.h"
#include "diplomacy/War.h"
#include "gamestate/SaveGameFiles.h"
#include "military/Combat.h"
#include "military/CombatManager.h"
#include "military/DisbandRegimentCommand.h"
#include "military/MoveOrderCommand.h"
#include "military/Unit.h"
#include "network/Session.h"
#include "script/IdRegistry.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const CDate END = CDate::FromString("1710.1.1");
// The loans that fall due on this day, and the save taken the month before.
const CDate LOANS_DUE = CDate::FromString("1701.3.15");

CCountry& Country(const char* letters)
{
	return *TagOf(letters).GetCountry();
}

// A loan of the amount from the lender ("---" for the bank) to the debtor, falling due on the day.
void Lend(const char* lender, const char* debtor, int amount, const CDate& due)
{
	CIdPair id;
	MakeDynamicId(id);
	auto loan = std::make_unique<CLoan>(TagOf(lender), id, CFixedPoint(4), amount, 60, true);
	loan->SetExpiryDate(due);
	Country(debtor).AddLoan(std::move(loan));
}

// What the game holds besides the history: Frankmark at war with Castellane, its army marching on the Castellane
// capital and Castellane's army marching against it; a regiment of Ostmark disbanded, which the game keeps among the
// fallen; Kessaly owing Frankmark money it can repay, Narrowmarch owing the Brennish Crown money it cannot, Halvrenn
// owing the bank; the Sarrant Republic deep in debt, borrowing at the largest loan size until its limit and then going
// bankrupt.
void SetUpConflicts(CGameState& state, CSession& session)
{
	CWar& war = *state.AddWar(std::make_unique<CWar>(TagOf("FRA"), TagOf("CAS")));
	war.SetActionDate(state.GetDate());
	war.AddAttacker(TagOf("FRA"));
	war.AddDefender(TagOf("CAS"));
	const CCountry& france = Country("FRA");
	const CCountry& castellane = Country("CAS");
	for (const auto& [country, target] : {std::pair{&france, castellane.GetCapital()}, std::pair{&castellane, 188}})
	{
		for (const CUnit* unit : country->GetUnits())
		{
			if (unit->IsArmy())
				session.PostCommand(new CMoveOrderCommand(*unit, {target}, true, false, false));
		}
	}
	for (const CUnit* unit : Country("OST").GetUnits())
	{
		if (unit->IsArmy())
		{
			session.PostCommand(new CDisbandRegimentCommand(*unit->GetSubUnits().back()));
			break;
		}
	}
	Lend("FRA", "KES", 1000, LOANS_DUE);
	Lend("GBR", "NAR", 5000, LOANS_DUE);
	Lend("---", "HAL", 2000, CDate::FromString("1702.6.1"));
	CCountry& sarrant = Country("SAR");
	sarrant.SetLoanSize(CCountry::MAX_LOAN_SIZE);
	sarrant.SetTreasury(CFixedPoint(-20000));
}

bool IsBattleFought(CGameState& state)
{
	for (const auto& combat : state.GetCombatManager().GetCombats())
	{
		if (!combat->IsSiege())
			return true;
	}
	return false;
}

bool IsSiegeLaid(CGameState& state)
{
	const auto& combats = state.GetCombatManager().GetCombats();
	return !combats.empty() && !IsBattleFought(state);
}

// A point of the unbroken game at which it is saved: the first day after the game's first that meets the condition.
struct SSavePoint
{
	const char* name;
	std::function<bool(CGameState&)> reached;
	bool saved = false;
};

std::string ReadSave(const std::string& name)
{
	std::string path;
	std::string text;
	std::string error;
	EXPECT_TRUE(CSaveGameFiles::MakePath(name, path, error) && CSaveGameFiles::ReadWhole(path, text, error)) << error;
	return text;
}

CHeadlessGame::SSettings Settings()
{
	CHeadlessGame::SSettings settings;
	settings.ai = false;
	settings.until = END;
	return settings;
}

struct SEnd
{
	std::vector<int32_t> checksums;
	std::string save;
};

// The unbroken game, saved under the name of each point as it reaches it.
SEnd PlayUnbroken(std::vector<SSavePoint>& points)
{
	const tbb::global_control control(tbb::global_control::max_allowed_parallelism, 8);
	CHeadlessGame::SSettings settings = Settings();
	settings.startDate = CDate::FromString("1700.1.1");
	settings.seeded = true;
	settings.seed = 1700;
	settings.save = "unbroken";
	CHeadlessGame game;
	std::string error;
	EXPECT_TRUE(game.Start(settings, error)) << error;
	CGameState& state = *CGameState::GetInstance();
	SetUpConflicts(state, *game.GetSession());
	const CDate first = CDate::FromString("1700.1.2");
	while (state.GetDate() < END)
	{
		CDate next = state.GetDate();
		next.AddHours(CDate::HOURS_PER_DAY);
		game.PlayUntil(next);
		for (SSavePoint& point : points)
		{
			if (point.saved || state.GetDate() < first || !point.reached(state))
				continue;
			std::string path;
			EXPECT_TRUE(CSaveGameFiles::Save(point.name, path, error)) << error;
			point.saved = true;
		}
	}
	// What the loans and the debt came to.
	EXPECT_TRUE(Country("KES").GetLoans().empty()) << "Kessaly repaid its loan";
	EXPECT_TRUE(Country("NAR").GetLoans().empty());
	EXPECT_EQ(Country("NAR").GetCancelledLoans(), 1) << "Narrowmarch could not repay, and cancelled";
	EXPECT_TRUE(Country("HAL").GetLoans().empty()) << "Halvrenn repaid the bank";
	EXPECT_GT(Country("SAR").GetLastBankrupt(), CDate::FromString("1700.1.1")) << "the Sarrant Republic went bankrupt";
	EXPECT_EQ(state.GetFallenSubUnits()[static_cast<std::size_t>(TagOf("OST").GetIndex())].size(), 1u);
	std::string path;
	EXPECT_TRUE(CSaveGameFiles::Save(settings.save, path, error)) << error;
	SEnd end;
	state.BuildChecksumList(end.checksums);
	end.save = ReadSave(settings.save);
	return end;
}

// The save loaded: written again at once it is the save read; played on to the end, on one worker thread.
SEnd PlayOn(const std::string& name)
{
	const tbb::global_control control(tbb::global_control::max_allowed_parallelism, 1);
	CHeadlessGame::SSettings settings = Settings();
	settings.load = name;
	settings.save = name + "_continued";
	CHeadlessGame game;
	std::string error;
	EXPECT_TRUE(game.Start(settings, error)) << error;
	CGameState& state = *CGameState::GetInstance();
	EXPECT_EQ(CSaveGameFiles::WriteText(state), ReadSave(name)) << name << " written again after its load";
	game.PlayUntil(END);
	std::string path;
	EXPECT_TRUE(CSaveGameFiles::Save(settings.save, path, error)) << error;
	SEnd end;
	state.BuildChecksumList(end.checksums);
	end.save = ReadSave(settings.save);
	return end;
}
}

TEST(SaveAndContinue, EverySaveOfTenYearsPlaysOnAsTheUnbrokenGame)
{
	const CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	InitIds(0, 1);
	EXPECT_TRUE(LoadSampleWorld(true));
	SetUpSampleMapData();
	const auto on = [](const char* date) { return [date](CGameState& state) { return state.GetDate() >= CDate::FromString(date); }; };
	std::vector<SSavePoint> points = {
		{"first_day", on("1700.1.2")},
		{"month_end", on("1700.2.28")},
		{"year_end", on("1700.12.31")},
		{"battle", IsBattleFought},
		{"siege", IsSiegeLaid},
		{"loans_due_next_month", on("1701.2.20")},
		{"bankrupt", [](CGameState&) { return Country("SAR").GetLastBankrupt() > CDate::FromString("1700.1.1"); }},
	};
	const SEnd unbroken = PlayUnbroken(points);
	for (const SSavePoint& point : points)
	{
		ASSERT_TRUE(point.saved) << point.name << " was never reached";
		const SEnd continued = PlayOn(point.name);
		EXPECT_EQ(continued.checksums, unbroken.checksums) << point.name;
		EXPECT_TRUE(continued.save == unbroken.save) << point.name << ": the save differs from the unbroken game's";
	}
	UnloadSampleWorld();
	ShutdownIds();
}
