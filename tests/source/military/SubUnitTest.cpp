/*
 * Pins down the arithmetic and the saved form of a single sub-unit. Raw values are thousandths, so
 * Raw(1500) is 1.5, and the tables sit on either side of each step where rounding or a limit
 * changes the answer. Morale is tested on a regiment inside an army, because supply, movement and
 * the commander decide how much of a change arrives. The other tests mostly use loose sub-units,
 * which they must delete themselves. The save tests also depend on the game state's unit ids, so
 * the order of registering and unregistering matters there.
 */
#include "MilitaryTestWorld.h"
#include "TestValues.h"

#include "core/LogChannels.h"

namespace
{
class SubUnitTest : public CMilitaryTestWorld
{
};
}

// Fractions of a point are dropped before the level is chosen: 25999 is 25.999, counts as 25 and
// stays at level 2, while 26000 reaches level 3.
TEST_F(SubUnitTest, ExperienceLevelsCountWholePoints)
{
	struct
	{
		int experience;
		int level;
	} cases[] = {{0, 1}, {999, 1}, {1000, 2}, {25999, 2}, {26000, 3}, {50999, 3}, {51000, 4}, {99999, 5}, {100000, 6}};
	CSubUnit* subUnit = NewSubUnit("line");
	for (auto c : cases)
	{
		subUnit->SetExperience(Raw(c.experience));
		EXPECT_EQ(subUnit->GetExperienceLevel(), c.level) << c.experience;
	}
	delete subUnit;
}

// Rounding up means that any remainder still counts as a man: 1001 is 1.001 and gives 2. Setting
// clamps at both ends, so -5 becomes 0 and 2,000 becomes the template's 1,000.
TEST_F(SubUnitTest, WholeStrengthRoundsUpAndStrengthStaysWithinTheTemplate)
{
	struct
	{
		int strength;
		int whole;
	} cases[] = {{0, 0}, {1, 1}, {1000, 1}, {1001, 2}, {-5000, 0}, {2000000, 1000}};
	CSubUnit* subUnit = NewSubUnit("line");
	EXPECT_EQ(subUnit->GetStrength(), CFixedPoint(1000));
	for (auto c : cases)
	{
		subUnit->SetStrength(Raw(c.strength));
		EXPECT_EQ(subUnit->GetStrengthInt(), c.whole) << c.strength;
	}
	subUnit->AddStrength(CFixedPoint(-5000));
	EXPECT_EQ(subUnit->GetStrength(), CFixedPoint());
	delete subUnit;
}

// The group after the comma keeps its zeros, as in 1,005. From 100,000 on the text switches to
// thousands with a K.
TEST_F(SubUnitTest, StrengthTextGroupsThousands)
{
	struct
	{
		int men;
		const char* text;
	} cases[] = {{1005, "1,005"}, {12050, "12,050"}, {250000, "250K"}, {999, "999"}, {100000, "100K"}, {7, "7"}};
	for (auto c : cases)
		EXPECT_EQ(FormatStrength(CFixedPoint(c.men)), c.text) << c.men;
}

TEST_F(SubUnitTest, MoraleChangesFollowTheUnit)
{
	CArmy* army = RaiseArmy(FRA, 1);
	CSubUnit* regiment = army->GetSubUnits()[0];
	const CFixedPoint max = CFixedPoint(3);

	// Out of supply an army recovers nothing.
	regiment->SetMorale(CFixedPoint(1));
	regiment->ChangeMorale(CFixedPoint(1), max, true, CFixedPoint());
	EXPECT_EQ(regiment->GetMorale(), CFixedPoint(1));

	// A moving army without a leader gets half.
	army->AddSupply(1);
	// The supply has to be there first, or the gain would be zero and the halving for movement
	// would not show: 1 + 0.5 = 1.5.
	army->SetPath(Path({2}), true);
	regiment->ChangeMorale(CFixedPoint(1), max, true, CFixedPoint());
	EXPECT_EQ(regiment->GetMorale(), Raw(1500));
	// The reduction takes its share; the leader's morale modifier adds its own.
	army->SetPath(Path({}), true);
	army->SetFlankLeader(CUnit::SLOT_COMMANDER, NewGeneral("add_trait = tactician_1"));
	// The gain is 0.75, from 1.5 to 2.25: the reduction of 0.5 leaves half of the change, and the
	// leader accounts for the other 0.25.
	regiment->ChangeMorale(CFixedPoint(1), max, true, Raw(500));
	EXPECT_EQ(regiment->GetMorale(), Raw(2250));
	// Never above the given maximum, nor below 0.
	regiment->ChangeMorale(CFixedPoint(5), max, false, CFixedPoint());
	EXPECT_EQ(regiment->GetMorale(), max);
	regiment->ChangeMorale(CFixedPoint(-9), max, false, CFixedPoint());
	EXPECT_EQ(regiment->GetMorale(), CFixedPoint());
	// Adding has no upper bound.
	regiment->AddMorale(CFixedPoint(7));
	EXPECT_EQ(regiment->GetMorale(), CFixedPoint(7));
	regiment->SetMorale(CFixedPoint(-1));
	EXPECT_EQ(regiment->GetMorale(), CFixedPoint());
}

TEST_F(SubUnitTest, ASavedRegimentReadsBackWithItsKillerAndFlags)
{
	CSubUnit* winner = NewSubUnit("horse");
	CSubUnit* loser = NewSubUnit("line", GBR);
	loser->SetName("1st Foot");
	winner->SetName("Cuirassiers");
	winner->SetExperience(Raw(12500));
	winner->AddCapturedFlag(loser);
	loser->SetKiller(winner);
	loser->SetDeathReason(CSubUnit::DEATH_COMBAT);
	loser->SetDeathDate(CDate::FromString("1805.3.4"));

	// No captured flags, no key.
	EXPECT_EQ(WrittenMembers(*loser).find("captured_flags"), std::string::npos);
	const std::string written = WrittenMembers(*winner);
	EXPECT_NE(written.find("captured_flags"), std::string::npos);

	for (CSubUnit* subUnit : {winner, loser})
	{
		const std::string text = WrittenMembers(*subUnit);
		// The copy reads the same id as the original, so the original gives up its registration
		// first.
		subUnit->Unregister();
		CSubUnit copy;
		auto reader = ReaderOver(text + "}\n");
		copy.Read(*reader);
		EXPECT_EQ(WrittenMembers(copy), text);
		EXPECT_EQ(copy.GetTemplate(), subUnit->GetTemplate());
		// The two sub-units took ids 1 and 2; reading a saved id must not use up another.
		EXPECT_EQ(CGameState::GetInstance()->GetNextUnitId(), 3u);
		copy.Unregister();
		// Registers the original under its old id again, so that the killer and flag references,
		// which are looked up by id, find it below.
		subUnit->Create(subUnit->GetPair());
	}
	EXPECT_EQ(dynamic_cast<CSubUnit*>(loser->GetKiller().Resolve()), winner);
	EXPECT_EQ(dynamic_cast<CSubUnit*>(winner->GetCapturedFlags().at(0).Resolve()), loser);
	delete winner;
	delete loser;
	EXPECT_EQ(CObjectRef().Resolve(), nullptr);
}

TEST_F(SubUnitTest, OlderKeysAreLoggedAndAnUnknownTemplateFallsBackToTheDefault)
{
	CSubUnit subUnit;
	// The strength comes last to prove that reading goes on after the unused keys, including the
	// one with a block as its value.
	auto reader = ReaderOver("type = nonesuch\nsize = 3\nregiment_names = { a b }\nleader_name = Fritz\nstrength = 2\n}\n",
		"history/units.txt");
	subUnit.Read(*reader);
	EXPECT_EQ(subUnit.GetTemplate(), CBrigadeDatabase::GetInstance()->GetDefaultBrigade());
	EXPECT_EQ(subUnit.GetStrength(), CFixedPoint(2));
	const std::vector<std::string> errors = m_Log.On(LOG_ERROR);
	const std::vector<std::string> expected = {"Invalid Template Name: nonesuch in file: history/units.txt",
		"size not used anymore 3 in file: history/units.txt",
		"regiment and ship names not used anymore { in file: history/units.txt",
		"SubUnitLeader not used anymore Fritz in file: history/units.txt"};
	// Stops the test here on a different count, since the loop indexes both lists.
	ASSERT_EQ(errors.size(), expected.size());
	for (std::size_t i = 0; i < expected.size(); ++i)
		EXPECT_NE(errors[i].find(expected[i]), std::string::npos) << errors[i];
	// Read without an id, it took the next unit id.
	EXPECT_EQ(subUnit.GetPair(), CIdPair(CUnit::ID_TYPE, 1));
}

TEST_F(SubUnitTest, SuppliesAndFrontageCountWholeMen)
{
	CSubUnit* regiment = NewSubUnit("line");
	regiment->SetStrength(Raw(500500));
	// 501 whole men of frontage 1 and supply 1 per 1000 men; storage 2 for 30 days.
	EXPECT_EQ(regiment->GetFrontage(), Raw(501));
	EXPECT_EQ(regiment->GetFrontageRaw(), CFixedPoint(501));
	EXPECT_EQ(regiment->GetSupplyConsumption(), Raw(501));
	// 0.501 a day over 30 days is 15.030, and three times that is 45.090.
	EXPECT_EQ(regiment->GetSupplyCapacity(), Raw(3 * 15030));
	EXPECT_EQ(regiment->GetTransportCapacity(), 0);
	CSubUnit* transports = NewSubUnit("transports");
	EXPECT_EQ(transports->GetTransportCapacity(), 2);
	delete regiment;
	delete transports;
}
