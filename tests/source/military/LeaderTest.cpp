/*
 * Checks a single leader: earning and raising traits by experience, commanding armies or navies,
 * the texts shown for him, and saving and reading. Most tests build a leader from a piece of
 * script, change him and compare his trait names, experience or id with the expected ones. Trait
 * draws are random, so those tests check whether something changed, or set up a case with just one
 * possible outcome. The id tests depend on the order of their steps, since reading a leader moves
 * the shared id counter.
 */
#include "MilitaryTestWorld.h"
#include "TestValues.h"

#include "core/LogChannels.h"
#include "core/SynchedRandom.h"
#include "gamestate/MessageHandler.h"

#include <algorithm>

namespace
{
class LeaderTest : public CMilitaryTestWorld
{
protected:
	// The names come in the order the leader holds the traits, so comparing two lists also shows a
	// trait that moved.
	static std::vector<std::string> TraitNames(const CLeader& leader)
	{
		std::vector<std::string> names;
		for (const CTrait* trait : leader.GetTraits())
			names.push_back(trait->GetScriptName());
		return names;
	}

	// Replaces the traits of the database with those of the text.
	static void ReadTraits(const std::string& text)
	{
		auto reader = ReaderOver(text, "traits.txt");
		CTraitDatabase::GetInstance()->ReadFile(*reader);
	}
};
}

TEST_F(LeaderTest, ExperienceAboveTheThresholdEarnsATraitAndStartsAgain)
{
	// The threshold 0.750 doubles (BASE_LEADER_LEVEL_UP_CHANCE 2) for each level of each trait.
	struct
	{
		// Worked from 750: tactician_1 doubles it once to 1500, tactician_2 counts two levels and
		// gives 3000, and tactician_1 with gunner_1 also makes two levels and 3000.
		const char* traits;
		// In thousandths; each pair of cases stands on the threshold and one above it, since
		// reaching it is not enough.
		int experience;
		bool gains;
	} cases[] = {{"", 750, false}, {"", 751, true}, {"add_trait = tactician_1", 1500, false},
		{"add_trait = tactician_1", 1501, true}, {"add_trait = tactician_2", 3000, false},
		{"add_trait = tactician_2", 3001, true}, {"add_trait = tactician_1 add_trait = gunner_1", 3000, false},
		{"add_trait = tactician_1 add_trait = gunner_1", 3001, true}};
	for (auto c : cases)
	{
		CLeader* leader = NewGeneral(c.traits);
		const std::vector<std::string> before = TraitNames(*leader);
		leader->SetExperience(Raw(c.experience));
		// A gain of zero adds nothing but still tests the experience already there against the
		// threshold.
		leader->GainExperience(CFixedPoint());
		// The lists are compared, not their lengths: a gain may raise a trait in place and leave
		// the number the same.
		EXPECT_EQ(TraitNames(*leader) != before, c.gains) << c.traits << " " << c.experience;
		// After a gain the experience starts from zero, and what was above the threshold is not
		// carried over.
		EXPECT_EQ(leader->GetExperience(), c.gains ? CFixedPoint() : Raw(c.experience)) << c.traits;
	}
}

TEST_F(LeaderTest, ATraitAtItsGroupsTopStaysAndNothingIsGained)
{
	// Two naval candidates: the draw always picks the admiral's own trait, which has no higher level.
	CLeader* admiral = NewAdmiral("add_trait = seaman_2");
	// With two trait levels the threshold is 3, so 9 is well above it and only the lack of a
	// higher level can stop the gain.
	admiral->SetExperience(CFixedPoint(9));
	admiral->GainExperience(CFixedPoint());
	EXPECT_EQ(TraitNames(*admiral), std::vector<std::string>{"seaman_2"});
	// The experience is kept too, because it is spent only when a trait is gained.
	EXPECT_EQ(admiral->GetExperience(), CFixedPoint(9));
	// One level below the top it is raised in place.
	CLeader* other = NewAdmiral("add_trait = seaman_1");
	other->SetExperience(CFixedPoint(9));
	other->GainExperience(CFixedPoint());
	EXPECT_EQ(TraitNames(*other), std::vector<std::string>{"seaman_2"});
}

TEST_F(LeaderTest, WithoutTwoCandidatesNoTraitIsDrawn)
{
	// No candidates at all, and a single one: nothing is drawn modulo nothing.
	for (const char* traits : {"land = { }", "land = { lone = { lone_1 = { } } }"})
	{
		// The traits are replaced before the leader is made, as his own add_trait is looked up
		// while he is read.
		ReadTraits(traits);
		for (const char* own : {"", "add_trait = lone_1"})
		{
			CLeader* leader = NewGeneral(own);
			leader->SetExperience(CFixedPoint(9));
			const std::uint32_t draws = GetSynchedRandomDrawCount();
			leader->GainExperience(CFixedPoint(1));
			// The count is unsigned, so the difference holds even if it wraps. A few draws are
			// allowed, as the test does not ask for none at all.
			EXPECT_LE(GetSynchedRandomDrawCount() - draws, 3u) << traits << own;
			// An unknown name gives a trait that is not real, not null, so it can be asked
			// directly.
			const bool known = CTraitDatabase::GetInstance()->GetTrait("lone_1")->IsReal();
			// One trait is expected in one of the four cases, where lone_1 is both in the database
			// and named by the leader; the gain must add none to it.
			EXPECT_EQ(TraitNames(*leader).size(), !std::string(own).empty() && known ? 1u : 0u) << traits << own;
		}
	}
}

TEST_F(LeaderTest, TraitsAreAddedOnceAndRaisedInPlace)
{
	CLeader* leader = NewGeneral("name = LEADER_FRA_MORVAUX add_trait = gunner_1 add_trait = tactician_1");
	const CTrait* tactician = CTraitDatabase::GetInstance()->GetTrait("tactician_1");
	// Refused with false and an error line, and the list stays as it was.
	EXPECT_FALSE(leader->AddTrait(tactician));
	EXPECT_EQ(m_Log.On(LOG_ERROR).back(), "Trait already present on the leader:Lucien Morvaux - tactician_1\n");
	// The raise takes the group and the level held, and returns the trait put in its place: level
	// 1 gives tactician_2, which stays second in the list.
	EXPECT_EQ(leader->UpgradeTrait(tactician->GetGroup(), 1)->GetScriptName(), "tactician_2");
	EXPECT_EQ(TraitNames(*leader), (std::vector<std::string>{"gunner_1", "tactician_2"}));
	// No trait of the group below the level: nothing happens.
	EXPECT_FALSE(leader->UpgradeTrait(tactician->GetGroup(), 1)->IsReal());
	EXPECT_TRUE(leader->HasTrait(CTraitDatabase::GetInstance()->GetTrait("tactician_2")));
	// The leader's modifier must follow the traits he holds after the raise; raw 250 is 0.250.
	EXPECT_EQ(leader->GetModifier().GetValue(MODIFIER_LAND_FRONTAGE), Raw(250));
	EXPECT_EQ(leader->GetModifier().GetValue(MODIFIER_LAND_MORALE), CFixedPoint());
}

// A leader who regained the first level of a group he holds higher (so two traits of one group) is not raised into a
// trait he has: each trait stays once, so that his save reads back with the same traits.
TEST_F(LeaderTest, ARaiseIntoATraitHeldIsRefused)
{
	// Both levels of one group are held, the higher first. Raising tactician_1 would make a second
	// tactician_2, so an unreal trait comes back and the list is unchanged.
	CLeader* leader = NewGeneral("name = LEADER_FRA_MORVAUX add_trait = tactician_2 add_trait = tactician_1");
	const CTrait* tactician = CTraitDatabase::GetInstance()->GetTrait("tactician_1");
	EXPECT_FALSE(leader->UpgradeTrait(tactician->GetGroup(), 1)->IsReal());
	EXPECT_EQ(TraitNames(*leader), (std::vector<std::string>{"tactician_2", "tactician_1"}));
}

TEST_F(LeaderTest, GeneralsLeadArmiesAndAdmiralsNavies)
{
	CArmy* army = RaiseArmy(FRA, 1, {"line", "line", "train"});
	CNavy* navy = RaiseNavy(FRA);
	CLeader* general = NewGeneral("offensive = 4 defensive = 2 maneuver = 3 add_trait = tactician_2");
	CLeader* admiral = NewAdmiral();
	EXPECT_TRUE(general->CanCommand(*army));
	EXPECT_FALSE(general->CanCommand(*navy));
	EXPECT_TRUE(admiral->CanCommand(*navy));
	EXPECT_FALSE(admiral->CanCommand(*army));

	// A leader in no unit commands nothing.
	EXPECT_EQ(general->GetCommandSize(), 0);
	army->SetFlankLeader(CUnit::SLOT_COMMANDER, general);
	EXPECT_EQ(general->GetCommandSize(), 1);
	// A leader holds one slot of a unit at a time: putting him in the centre takes him out of the
	// commander's slot, and the army is not counted twice.
	army->SetFlankLeader(CUnit::FLANK_CENTRE, general);
	EXPECT_EQ(general->GetCommandSize(), 1);
	EXPECT_EQ(army->GetLeaderSlot(general), CUnit::FLANK_CENTRE);
	EXPECT_EQ(CLeader::GetNoLeader()->GetCommandSize(), 0);
	// The admiral has no navy yet, so his 0 is not more than the general's 1.
	EXPECT_FALSE(admiral->CommandsMoreThan(*general));

	// True asks for the attack: offensive 4 gives 2 and defensive 2 gives 1.
	EXPECT_EQ(general->GetProwess(true), CFixedPoint(2));
	EXPECT_EQ(general->GetProwess(false), CFixedPoint(1));
	// The three skills add up to 9, so the total takes in something beyond them.
	EXPECT_EQ(general->GetTotalSkill(), CFixedPoint(10));
	EXPECT_EQ(general->GetTypeText(), "General");
	EXPECT_EQ(admiral->GetTypeText(), "Admiral");
	// The order is maneuver, offensive, defensive, which differs from the order in the script
	// above.
	EXPECT_EQ(general->GetStatsText(), "\xA7YGeneral \xA7W\nM 3 O 4 D 2\n");
	EXPECT_EQ(general->GetTooltip().text.find("\xA7YGeneral \xA7W\nM 3 O 4 D 2\ntactician_2\n"), 0u);
}

TEST_F(LeaderTest, ASavedLeaderReadsBackWithItsIdAndRaisesTheCounter)
{
	CLeader* leader = NewLeader("id = 17 name = LEADER_FRA_MORVAUX type = land maneuver = 3 offensive = 5 defensive = 2 "
								"add_trait = gunner_1 country = FRA picture = morvaux enable = no experience = 0.5");
	EXPECT_EQ(leader->GetPair(), CIdPair(CLeader::ID_TYPE, 17));
	// Reading an explicit id lifts the counter to one past it.
	EXPECT_EQ(CLeader::GetNextId(), 18);
	const std::string text = WrittenMembers(*leader);
	EXPECT_NE(text.find("id=17\n"), std::string::npos) << text;
	EXPECT_NE(text.find("enable=no"), std::string::npos) << text;
	// The id is given up and the counter set back before the copy is read. Otherwise 17 would
	// still belong to the first leader, and the 18 below would prove nothing about the copy.
	leader->Unregister();
	CLeader::SetNextId(1);

	CLeader copy;
	// The written members have no closing brace, so it is added here to end the block for Read.
	auto reader = ReaderOver(text + "}\n", "save games/probe.vrn");
	copy.Read(*reader);
	EXPECT_EQ(WrittenMembers(copy), text);
	EXPECT_EQ(CLeader::Find(17), &copy);
	EXPECT_EQ(CLeader::GetNextId(), 18);
	EXPECT_EQ(copy.GetCountry().GetIndex(), FRA);
	// The copy is a local object, so it is taken out of the registry while it still exists.
	copy.Unregister();

	// Without an id a leader takes the counter's next number.
	CLeader* fresh = NewGeneral();
	EXPECT_EQ(fresh->GetPair(), CIdPair(CLeader::ID_TYPE, 18));
	EXPECT_EQ(CLeader::GetNextId(), 19);
	// The placeholder's number is never taken by a leader read.
	CLeader* zero = NewGeneral("id = 0");
	EXPECT_EQ(zero->GetPair(), CIdPair(CLeader::ID_TYPE, 19));
	EXPECT_EQ(CLeader::Find(0), CLeader::GetNoLeader());
}

TEST_F(LeaderTest, ReadingErrorsAreLoggedAndReadingGoesOn)
{
	CLeader* leader = NewLeader("type = air\ncountry = GBR\ncountry = VAL\ncommand = { a = b }\nfoo = { bar = 1 }\n"
								"add_trait = nonesuch\nmaneuver = 4");
	EXPECT_EQ(leader->GetManeuver(), 4);
	EXPECT_TRUE(leader->GetTraits().empty());
	EXPECT_EQ(leader->GetCountry().GetIndex(), VAL);
	EXPECT_EQ(m_Log.On(LOG_ERROR),
		(std::vector<std::string>{"unknown leader-type 'air' in file leaders/FRA.txt\n",
			"Country is specified for a leader in 'leaders/FRA.txt'.\n",
			"leader: unknown command'foo' in file leaders/FRA.txt #5\n"}));
}

TEST_F(LeaderTest, ATraitGainedInThePlayersArmyIsNews)
{
	CArmy* army = RaiseArmy(FRA, 1);
	CLeader* general = NewGeneral();
	army->SetFlankLeader(CUnit::SLOT_COMMANDER, general);
	// The same FRA general gains a trait under each player, first GBR and then FRA, but only the
	// second gain is the player's own and makes news.
	for (int player : {GBR, FRA})
	{
		CGameState::GetInstance()->SetPlayerTag(Tag(player));
		// Set again for each round, since a gain empties it. After the first gain the threshold
		// has risen, and 9 is still above it.
		general->SetExperience(CFixedPoint(9));
		general->GainExperience(CFixedPoint());
		EXPECT_EQ(general->GetExperience(), CFixedPoint());
	}
	// The sample handler knows no message types: the one news item asks for its type by name.
	const std::vector<std::string> errors = m_Log.On(LOG_ERROR);
	EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
				  [](const std::string& line) { return line.find("LEADER_GAINED_TRAIT") != std::string::npos; }),
		1);
	// The message handler is removed here so that it does not stay behind for later tests.
	CMessageHandler::DestroyInstance();
}
