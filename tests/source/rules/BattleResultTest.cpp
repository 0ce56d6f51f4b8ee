// Battle results: the score rule, the saved form read back, the outcome words, and the war's list of battles.
#include "../military/MilitaryTestWorld.h"

#include "core/LogChannels.h"
#include "diplomacy/War.h"
#include "gamestate/WarHistory.h"
#include "rules/BattleResult.h"
#include "script/TextDatabase.h"

namespace
{
class CBattleResultTest : public CMilitaryTestWorld
{
protected:
	void SetUp() override
	{
		CMilitaryTestWorld::SetUp();
		CGameState::GetInstance()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		CGameState::GetInstance()->SetDate(CDate::FromString("1805.3.4"));
	}

	// Read expects the inside of a block up to its closing brace, which is added here, so callers
	// pass bare members such as "result = yes". The file name is the one that turns up in logged
	// errors.
	static std::unique_ptr<CBattleResult> Read(const std::string& members)
	{
		auto result = std::make_unique<CBattleResult>();
		result->Read(*ReaderOver(members + "\n}\n", "history/wars/test.txt"));
		return result;
	}

	// A result with both sides set, for the save tests. The country lists are filled on purpose,
	// to show that saving leaves them out.
	CBattleResult Filled()
	{
		CBattleResult result;
		result.SetName("Battle of Westreach");
		result.SetLocation(Province(2));
		result.SetResult(true);
		result.SetDate(CDate::FromString("1805.6.1"));
		result.GetAttacker().SetCountry(Tag(FRA));
		result.GetAttacker().SetCommander("Morvaux");
		result.GetAttacker().SetLeader(NewGeneral());
		result.GetAttacker().GetLosses().SetCurrent(SUBUNIT_INFANTRY, 300);
		result.GetAttacker().GetLosses().SetMaximum(SUBUNIT_INFANTRY, 3000);
		result.GetDefender().SetCountry(Tag(GBR));
		result.GetDefender().GetLosses().SetMaximum(SUBUNIT_CAVALRY, 1000);
		result.GetAttackerCountries().push_back(Tag(FRA));
		result.GetDefenderCountries().push_back(Tag(GBR));
		// Comes last because it counts the maximum strengths set above. On land with the
		// defender's side chosen, 1000 men at 0.080 make 80, which is 80000 raw; the attacker's
		// 3000 play no part.
		result.ComputeScore(false, true);
		return result;
	}
};
}

TEST_F(CBattleResultTest, ScoreCountsTheChosenSidesStartingStrength)
{
	struct
	{
		bool naval;
		bool defenderSide;
		int attackerTotal;
		int defenderTotal;
		int raw;
	} cases[] = {
		{false, true, 5, 1000, 80000}, // 0.080 a man on land
		{false, false, 1000, 5, 80000},
		{true, true, 0, 15, 1},        // 1/15000 a ship at sea
		{true, true, 0, 14, 0},        // truncated
		{false, true, 1000, 0, 0},
	};
	for (const auto& c : cases)
	{
		CBattleResult result;
		// The attacker always gets infantry and the defender big ships, whatever the case says. A
		// land case can therefore count ships: the naval flag alone picks the rate, and the
		// strength is a total over the unit types. At sea, 15 / 15000 is 0.001, or raw 1, while 14
		// / 15000 falls below one raw step and gives 0.
		result.GetAttacker().GetLosses().SetMaximum(SUBUNIT_INFANTRY, c.attackerTotal);
		result.GetDefender().GetLosses().SetMaximum(SUBUNIT_BIG_SHIP, c.defenderTotal);
		EXPECT_EQ(result.ComputeScore(c.naval, c.defenderSide).GetRaw(), c.raw) << c.attackerTotal << "/" << c.defenderTotal;
		EXPECT_EQ(result.GetScore().GetRaw(), c.raw);
	}
}

TEST_F(CBattleResultTest, SavedResultReadsBackWithoutItsCountryLists)
{
	const CBattleResult result = Filled();
	const std::string written = WrittenMembers(result);
	// The distance of 5 is the four letters of the key and the equals sign, so the value follows
	// with no space between. It also makes this the first "name" in the text.
	EXPECT_EQ(written.find("name"), written.find("\"Battle of Westreach\"") - 5) << written;
	auto read = Read(written);
	// Comparing the rewritten text covers every saved member at once; the checks below pin down
	// single values and what is not saved.
	EXPECT_EQ(WrittenMembers(*read), written);
	EXPECT_EQ(read->GetLocation(), Province(2));
	EXPECT_TRUE(read->GetResult());
	EXPECT_EQ(read->GetAttacker().GetLeader(), result.GetAttacker().GetLeader());
	EXPECT_EQ(read->GetAttacker().GetLosses().GetCurrent(SUBUNIT_INFANTRY), 300);
	EXPECT_EQ(read->GetScore().GetRaw(), 80000);
	EXPECT_EQ(read->GetDate(), CDate::FromString("1805.6.1"));
	EXPECT_TRUE(read->GetAttackerCountries().empty());
	EXPECT_TRUE(read->GetDefenderCountries().empty());

	// Empty country lists and no leader: no "leader" key, and the lists stay empty.
	CBattleResult empty;
	empty.SetLocation(Province(0));
	const std::string bare = WrittenMembers(empty);
	EXPECT_EQ(bare.find("leader"), std::string::npos) << bare;
	EXPECT_EQ(WrittenMembers(*Read(bare)), bare);
}

TEST_F(CBattleResultTest, OnlyYesOrWinMarkTheOutcome)
{
	struct
	{
		const char* value;
		bool result;
	} cases[] = {{"yes", true}, {"win", true}, {"no", false}, {"lose", false}, {"1", false}};
	// Any other word counts as a loss, "1" included, so a number does not work as a flag here.
	for (const auto& c : cases)
		EXPECT_EQ(Read(std::string("result = ") + c.value)->GetResult(), c.result) << c.value;
}

TEST_F(CBattleResultTest, BadKeysLeadersAndPlacesAreLoggedAndPassedOver)
{
	// Made before the read, because a leader's name is looked up while the result is being read.
	NewLeader("name = \"Lucien Morvaux\" type = land");
	// The unknown block holds a "name" of its own. Had its members been taken for the result's,
	// its brace would have closed the result early and "Outer" would not have been reached.
	auto read = Read("flavour = { a = 1 name = \"Inner\" }\nname = \"Outer\"\n"
					 "attacker = { country = ZZZ leader = \"Nobody\" commander = \"C\" }\n"
					 "defender = { country = GBR leader = \"Lucien Morvaux\" colour = red }");
	EXPECT_EQ(read->GetName(), "Outer") << "the unknown block is skipped whole";
	EXPECT_EQ(read->GetAttacker().GetCountry().GetText(), "---");
	EXPECT_EQ(read->GetAttacker().GetLeader(), nullptr);
	EXPECT_NE(read->GetDefender().GetLeader(), nullptr);
	EXPECT_EQ(read->GetLocation(), Province(0)) << "no location: province 0";
	// Tells a result without a location from one that names province 0, as GetLocation gives the
	// same province for both.
	EXPECT_FALSE(read->HasReadLocation());
	const std::vector<std::string> errors = m_Log.On(LOG_ERROR);
	// Each line is searched for on its own, so neither the order of the errors nor further ones
	// matter. Logged lines end in a newline, which is added for the comparison.
	for (const char* line : {"Unknown statement flavour in battleresult.", "Unknown statement colour in battleresult.",
			 "Unknown leader: Nobody in file: history/wars/test.txt"})
		EXPECT_NE(std::find(errors.begin(), errors.end(), std::string(line) + "\n"), errors.end()) << line;
}

TEST_F(CBattleResultTest, WarKeepsItsBattlesInItsHistoryAndSave)
{
	CWar* war = CGameState::GetInstance()->AddWar(std::make_unique<CWar>(Tag(FRA), Tag(GBR)));
	war->AddParticipant(Tag(FRA), true, true, false);
	war->AddParticipant(Tag(GBR), false, true, false);
	war->AddBattle(std::make_unique<CBattleResult>(Filled()));
	ASSERT_EQ(war->GetBattles().size(), 1u);
	EXPECT_EQ(war->GetBattles()[0]->GetScore().GetRaw(), 80000);

	const std::string written = WrittenMembers(*war);
	// The second war is given to the game state before it is read, and the reference points at the
	// one the state now owns.
	CGameState::GetInstance()->AddPreviousWar(std::make_unique<CWar>());
	CWar& read = *CGameState::GetInstance()->GetPreviousWars().back();
	read.Read(*ReaderOver(written + "}", "save.txt"));
	ASSERT_EQ(read.GetBattles().size(), 1u);
	EXPECT_EQ(read.GetBattles()[0]->GetName(), "Battle of Westreach");
	EXPECT_EQ(WrittenMembers(read), written);

	// Moving the history back before the battle takes it out of the list.
	read.GetHistory().RunBetween(CDate::FromString("1805.3.4"), CDate::FromString("1805.1.1"));
	EXPECT_TRUE(read.GetBattles().empty());
	read.PrepareFromHistory(CDate::FromString("1805.3.4"));
	EXPECT_EQ(read.GetBattles().size(), 1u) << "the battles of the history up to the start make the list";
	// One day before the entry, so the list is rebuilt without the battle. The call above shows
	// that an entry on the given date itself is included.
	read.PrepareFromHistory(CDate::FromString("1805.3.3"));
	EXPECT_TRUE(read.GetBattles().empty());
}
