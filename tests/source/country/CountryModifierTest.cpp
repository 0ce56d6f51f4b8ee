/*
 * Checks how a country's modifier sum is built from its provinces, loans, ideas, ruler,
 * difficulty, and timed and triggered modifiers. The tests change a country, have UpdateModifiers
 * rebuild the sum where needed, and read single values from it. Triggered modifiers take two
 * steps: UpdateTriggeredModifiers settles which ones are held, and UpdateModifiers then weighs
 * them. Frankmark is the local player, so the message recorder shared through the fixture hears of
 * its changes and not of the Brennish Crown's.
 */
#include "EconomyTestSupport.h"

#include "CapturedLog.h"
#include "core/LogChannels.h"
#include "country/Idea.h"
#include "rules/TriggeredModifierDatabase.h"

namespace
{
using CountryModifierTest = CEconomyTest;

const CIdea* Idea(const char* name)
{
	return IdeaDatabase::GetInstance()->GetIdea(name);
}

// True when the text occurs anywhere within one of the lines, so a logged line may carry more
// around it.
bool Contains(const std::vector<std::string>& lines, const std::string& text)
{
	for (const std::string& line : lines)
	{
		if (line.find(text) != std::string::npos)
			return true;
	}
	return false;
}
}

// Frankmark's base values and government give 0.4 diplomats, Venmark's 1.2.
TEST_F(CountryModifierTest, EveryCountryHasAtLeastOneDiplomat)
{
	Country("FRA").UpdateModifiers();
	Country("VEN").UpdateModifiers();
	// One is a floor and not a bonus: 0.4 is raised to 1, while 1.2 stays 1.2.
	EXPECT_EQ(Country("FRA").GetModifier().GetValue(MODIFIER_DIPLOMATS), CFixedPoint(1));
	EXPECT_EQ(Country("VEN").GetModifier().GetValue(MODIFIER_DIPLOMATS), Fixed(1.2));
	// Rebuilding never piles the top-up up.
	Country("FRA").UpdateModifiers();
	EXPECT_EQ(Country("FRA").GetModifier().GetValue(MODIFIER_DIPLOMATS), CFixedPoint(1));
}

TEST_F(CountryModifierTest, TheSumFollowsTheCountrysSituation)
{
	Own("FRA", 1);
	// Owned by Frankmark but controlled by the Brennish Crown. Supply counts for the controller,
	// so Frankmark gets 3 and not 8, and the Brennish Crown gets the 5.
	Own("FRA", 2, "GBR");
	SetProvinceValue(1, MODIFIER_SUPPLY_LIMIT, 3);
	SetProvinceValue(2, MODIFIER_SUPPLY_LIMIT, 5);
	CCountry& france = Country("FRA");
	france.UpdateModifiers();
	france.AddWarExhaustion(CFixedPoint(10));
	france.AddLoan(Loan("---", 100));
	france.AddLoan(Loan("---", 100));
	// A loan from another country adds no interest here: the two from "---" alone make up the 2
	// expected below.
	france.AddLoan(Loan("GBR", 100));
	for (int i = 0; i < 3; ++i)
		france.IncrementCancelledLoans();
	// The order matters, because forced_marches is refused until grand_battery has been adopted.
	france.AddIdea(Idea("grand_battery"));
	france.AddIdea(Idea("forced_marches"));
	france.SetAtWar(true);
	france.UpdateModifiers();

	const CModifier& sum = france.GetModifier();
	struct
	{
		const char* source;
		int key;
		double value;
	} cases[] = {
		{"war", MODIFIER_GLOBAL_REVOLT_RISK, 1},
		{"war exhaustion 10", MODIFIER_GLOBAL_TAX_MODIFIER, -0.1},
		{"two bank loans", MODIFIER_INTEREST, 2},
		{"three cancelled loans", MODIFIER_PRESTIGE, -0.6},
		{"the province it controls", MODIFIER_SUPPLY_LIMIT, 3},
		{"the first idea", GetAttackModifierKey(SUBUNIT_ARTILLERY), 0.1},
		{"normal difficulty", MODIFIER_NAVAL_MORALE, 0},
	};
	for (const auto& c : cases)
		EXPECT_EQ(sum.GetValue(c.key), Fixed(c.value)) << c.source;
	EXPECT_TRUE(france.HasIdeaAbility(IDEA_FORCE_MARCH));
	EXPECT_FALSE(france.HasIdeaAbility(IDEA_SEA_REPAIR));

	france.SetAtWar(false);
	france.UpdateModifiers();
	// The same key stood at 1 during the war, so the change of state shows up with the next
	// rebuild.
	EXPECT_EQ(france.GetModifier().GetValue(MODIFIER_GLOBAL_REVOLT_RISK), CFixedPoint(-1));
	Country("GBR").UpdateModifiers();
	EXPECT_EQ(Country("GBR").GetModifier().GetValue(MODIFIER_SUPPLY_LIMIT), CFixedPoint(5));
}

TEST_F(CountryModifierTest, DifficultyWeighsOnPlayersAndTheComputerApart)
{
	// Both tables are indexed by the difficulty itself, so they need an entry for each value from
	// the minimum to the maximum. Index 2 is normal difficulty and changes nothing. Frankmark
	// reads the player's row, the Brennish Crown the computer's.
	const int player[] = {1, 2, 0, 3, 4};
	const int computer[] = {10, 20, 0, 30, 40};
	for (int difficulty = CGameState::MIN_DIFFICULTY; difficulty <= CGameState::MAX_DIFFICULTY; ++difficulty)
	{
		m_State->SetDifficulty(difficulty);
		Country("FRA").UpdateModifiers();
		Country("GBR").UpdateModifiers();
		EXPECT_EQ(Country("FRA").GetModifier().GetValue(MODIFIER_NAVAL_MORALE), CFixedPoint(player[difficulty])) << difficulty;
		EXPECT_EQ(Country("GBR").GetModifier().GetValue(MODIFIER_NAVAL_MORALE), CFixedPoint(computer[difficulty])) << difficulty;
	}
}

TEST_F(CountryModifierTest, AnIdeaIsAdoptedOnlyAsTheNextOfItsGroup)
{
	CCountry& france = Country("FRA");
	france.AddIdea(Idea("forced_marches"));
	ASSERT_EQ(france.GetIdeaGroups().size(), 1u);
	// The refused idea leaves the group at 0 adopted. Then grand_battery makes it 1 and
	// forced_marches 2, and neither the repeated idea nor "noidea" moves it further.
	EXPECT_EQ(france.GetIdeaGroups()[0].second, 0);
	france.AddIdea(Idea("grand_battery"));
	france.AddIdea(Idea("forced_marches"));
	france.AddIdea(Idea("forced_marches"));
	france.AddIdea(Idea("noidea"));
	ASSERT_EQ(france.GetIdeaGroups().size(), 1u);
	EXPECT_EQ(france.GetIdeaGroups()[0].second, 2);
}

// Frankmark, the player's, hears when a passing modifier ends; the Brennish Crown does not.
TEST_F(CountryModifierTest, TimedModifiersLastTheirDaysOrForGood)
{
	CCountry& france = Country("FRA");
	CCountry& britain = Country("GBR");
	// Minus one day means for good. Zero days means the modifier ends on the current date.
	france.AddCountryModifier("royal_wedding", -1);
	france.AddCountryModifier("cheap_credit", 0);
	britain.AddCountryModifier("cheap_credit", 0);
	EXPECT_TRUE(france.GetTimedModifiers()[0].IsPermanent());
	// Adding a modifier shows in the sum at once, without a call to UpdateModifiers.
	EXPECT_EQ(france.GetModifier().GetValue(MODIFIER_INTEREST), CFixedPoint(-5));

	// One hour past the start is enough: a modifier of zero days still counts on its end date and
	// is dropped by the first rebuild after it.
	m_State->SetDate(CDate(CDate::FromString("1700.1.1").GetHours() + 1));
	france.UpdateModifiers();
	britain.UpdateModifiers();
	EXPECT_EQ(france.GetTimedModifiers().size(), 1u);
	EXPECT_TRUE(britain.GetTimedModifiers().empty());
	EXPECT_EQ(france.GetModifier().GetValue(MODIFIER_INTEREST), CFixedPoint());
	// One message for two expiries, since the one of the Brennish Crown goes unannounced.
	EXPECT_EQ(m_Recorder.Types(), std::vector<std::string>{"COUNTRYMODEXP"});

	SetDate("1850.1.1");
	france.UpdateModifiers();
	EXPECT_EQ(france.GetModifier().GetValue(MODIFIER_PRESTIGE), CFixedPoint(1));
	const CNamedModifier* wedding = CModifierDatabase::GetInstance()->GetModifier("royal_wedding");
	EXPECT_TRUE(france.HasCountryModifier(wedding));
	france.RemoveCountryModifier(wedding);
	EXPECT_FALSE(france.HasCountryModifier(wedding));
	// Removal, too, shows in the sum without a rebuild by the caller.
	EXPECT_EQ(france.GetModifier().GetValue(MODIFIER_PRESTIGE), CFixedPoint());

	// Days beyond the last date there is stop there instead of wrapping into the past.
	britain.AddCountryModifier("royal_wedding", std::numeric_limits<int>::max());
	EXPECT_EQ(britain.GetModifier().GetValue(MODIFIER_PRESTIGE), CFixedPoint(1));
}

TEST_F(CountryModifierTest, ATimedModifierSavedInYearOneIsPermanentAndAnUnknownOneIsRefused)
{
	CCountry& britain = Country("GBR");
	// The reader starts inside the country's block, so the text has no opening brace but ends with
	// the closing one that Read stops at.
	auto reader = ReaderOver("modifier = { modifier = \"royal_wedding\" date = \"1.1.1\" }\n}");
	britain.Read(*reader);
	britain.UpdateModifiers();
	// The saved date lies centuries before the game's, yet the modifier outlives the rebuild
	// because year one marks it as permanent.
	EXPECT_EQ(britain.GetModifier().GetValue(MODIFIER_PRESTIGE), CFixedPoint(1));

	CCapturedLog log;
	britain.AddCountryModifier("no_such_thing", 30);
	// Still just the one read above: the unknown name is logged and adds no entry.
	EXPECT_EQ(britain.GetTimedModifiers().size(), 1u);
	EXPECT_TRUE(Contains(log.On(LOG_ERROR), "Unknown country modifier ==>'no_such_thing'<== for GBR"));
}

// ADM 4, DIP 5 and MIL 6: the ruler's diplomacy counts with the country's diplomatic skill, and the ruler shows
// as one source of its own.
TEST_F(CountryModifierTest, TheRulerAddsTheSkillsScaled)
{
	CCountry& france = Country("FRA");
	auto monarch = std::make_unique<CMonarch>(Tag("FRA"));
	// The arguments come in the order diplomacy, military, administration.
	monarch->SetSkills(5, 6, 4);
	france.SetMonarchValue(std::move(monarch), false);
	france.AddCountryModifier("royal_wedding", -1);
	const CModifier& sum = france.GetModifier();
	// Administration 4 gives 0.04, or 0.01 a point. Military 6 gives 0.30 land morale, or 0.05 a
	// point, which on top of the base value of 1.00 makes the 1.3 below.
	EXPECT_EQ(sum.GetValue(MODIFIER_GLOBAL_TAX_MODIFIER), Fixed(0.04));
	EXPECT_EQ(sum.GetValue(MODIFIER_DIPLOMATIC_SKILL), Fixed(0.5));
	EXPECT_EQ(sum.GetValue(MODIFIER_LAND_MORALE), Fixed(1.3));
	EXPECT_EQ(france.GetLandMoraleText(), "base_values: \xA7G+1.00\xA7!\xA7W\nCurrent ruler: \xA7G+0.30\xA7!\xA7W");
	EXPECT_NE(france.GetMonarch().GetMILText().find("+0.30"), std::string::npos);
}

// A triggered modifier comes into force when its conditions hold and leaves when they stop; the country keeps them
// in the order they came, and only the local player hears of them, once each way.
TEST_F(CountryModifierTest, TriggeredModifiersComeAndGoWithTheirConditions)
{
	auto reader = ReaderOver("weariness = { potential = { war = yes } trigger = { war_exhaustion = 10 } idea_points = -1 }\n"
							 "renown = { trigger = { prestige = 50 } land_speed = 0.1 }\n",
		"triggered_modifiers.txt");
	CTriggeredModifierDatabase::GetInstance()->ReadFile(*reader);
	const CTriggeredModifier* weariness = CTriggeredModifierDatabase::GetInstance()->GetModifier("weariness");
	const CTriggeredModifier* renown = CTriggeredModifierDatabase::GetInstance()->GetModifier("renown");
	CCountry& france = Country("FRA");
	CCountry& britain = Country("GBR");
	france.UpdateModifiers();
	france.SetAtWar(true);
	france.UpdateTriggeredModifiers();
	// At war the potential of weariness holds, but its trigger needs a war exhaustion of 10, and
	// renown lacks its prestige. Potential and trigger must both hold.
	EXPECT_TRUE(france.GetTriggeredModifiers().empty());

	france.AddPrestige(CFixedPoint(50));
	britain.AddPrestige(CFixedPoint(50));
	france.UpdateTriggeredModifiers();
	britain.UpdateTriggeredModifiers();
	EXPECT_EQ(britain.GetTriggeredModifiers(), std::vector<const CTriggeredModifier*>{renown});
	// Both countries gained renown, but only the player's gain is announced.
	EXPECT_EQ(m_Recorder.Types(), std::vector<std::string>{"TRIGMOD"});

	france.AddWarExhaustion(CFixedPoint(10));
	france.UpdateTriggeredModifiers();
	// The second pass finds the same conditions and must neither add weariness again nor repeat
	// its message.
	france.UpdateTriggeredModifiers();
	// Renown comes first because it was gained first, although weariness stands first in the file.
	EXPECT_EQ(france.GetTriggeredModifiers(), (std::vector<const CTriggeredModifier*>{renown, weariness}));
	EXPECT_EQ(m_Recorder.Types(), (std::vector<std::string>{"TRIGMOD", "TRIGMOD"}));
	EXPECT_EQ(LastParameter("MESSENGER"), "The Treasury");
	EXPECT_EQ(LastParameter("NAME"), "War weariness");
	EXPECT_EQ(LastParameter("EXPLANATION"), "The people tire of war.");
	EXPECT_NE(LastParameter("EFFECT").find("-1.00"), std::string::npos) << LastParameter("EFFECT");
	// The list of held modifiers is settled by now; this rebuild brings their effects into the
	// sum.
	france.UpdateModifiers();
	EXPECT_EQ(france.GetModifier().GetValue(MODIFIER_IDEA_POINTS), CFixedPoint(-1));
	EXPECT_EQ(france.GetModifier().GetValue(MODIFIER_LAND_SPEED), Fixed(0.1));

	// Out of the war the potential fails.
	france.SetAtWar(false);
	// War exhaustion has not been lowered, so the trigger alone would still hold; the failed
	// potential is what ends weariness.
	france.UpdateTriggeredModifiers();
	EXPECT_EQ(france.GetTriggeredModifiers(), std::vector<const CTriggeredModifier*>{renown});
	EXPECT_EQ(m_Recorder.Types().back(), "TRIGMODLOST");
	EXPECT_EQ(LastParameter("NAME"), "War weariness");
	EXPECT_EQ(LastParameter("EXPLANATION"), "");
	france.UpdateModifiers();
	EXPECT_EQ(france.GetModifier().GetValue(MODIFIER_IDEA_POINTS), CFixedPoint());

	// The placeholder country never holds one.
	CCountry& none = *CountryDatabase::GetInstance()->GetCountries()[0];
	// Enough prestige for renown, so the empty list comes from the country being the placeholder
	// and not from a failed trigger.
	none.AddPrestige(CFixedPoint(50));
	none.UpdateTriggeredModifiers();
	EXPECT_TRUE(none.GetTriggeredModifiers().empty());
}

// The triggered modifiers are found again only when a month begins: a saved game keeps those of its month, so that
// a loaded game weighs the same modifiers until then. They come back in their order and unannounced; a name that is
// no triggered modifier is passed over.
TEST_F(CountryModifierTest, TheMonthsTriggeredModifiersGoThroughASave)
{
	CTriggeredModifierDatabase::GetInstance()->ReadFile(*ReaderOver(
		"fame = { trigger = { prestige = 20 } idea_points = -1 }\n"
		"renown = { trigger = { prestige = 50 } land_speed = 0.1 }\n",
		"common/triggered_modifiers.txt"));
	const CTriggeredModifier* fame = CTriggeredModifierDatabase::GetInstance()->GetModifier("fame");
	const CTriggeredModifier* renown = CTriggeredModifierDatabase::GetInstance()->GetModifier("renown");
	CCountry& france = Country("FRA");
	france.AddPrestige(CFixedPoint(50));
	france.UpdateTriggeredModifiers();
	ASSERT_EQ(france.GetTriggeredModifiers(), (std::vector<const CTriggeredModifier*>{fame, renown}));
	const std::string written = WrittenMembers(france);
	// Each held modifier is written as a line of its own, in the order held.
	EXPECT_NE(written.find("trigger=\"fame\"\ntrigger=\"renown\"\n"), std::string::npos) << written;

	const std::size_t announced = m_Recorder.Types().size();
	CCountry& britain = Country("GBR");
	// The Brennish Crown has no prestige, so these can come only from the text read. The names are
	// looked up in the database, which therefore has to be filled before a country is read.
	britain.Read(*ReaderOver("trigger = \"fame\"\ntrigger = \"no_such_thing\"\ntrigger = \"renown\"\n}"));
	EXPECT_EQ(britain.GetTriggeredModifiers(), (std::vector<const CTriggeredModifier*>{fame, renown}));
	EXPECT_EQ(m_Recorder.Types().size(), announced);
	// Weighs the restored modifiers as they are. A call to UpdateTriggeredModifiers first would
	// test the conditions again and drop both, as the prestige they need is missing.
	britain.UpdateModifiers();
	EXPECT_EQ(britain.GetModifier().GetValue(MODIFIER_IDEA_POINTS), CFixedPoint(-1));
}
