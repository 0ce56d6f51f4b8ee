/*
 * Runs script effects on a small world and checks the game state they leave behind and, for some,
 * the tooltip lines they print. A test places a scope in a country and perhaps a province, then
 * either runs the text through Run or, when it needs a scope of its own, reads it and calls
 * Execute or Describe. The scope carries random state as well, so some tests compare draws to pin
 * how much randomness an effect uses.
 */
#include "EventTestSupport.h"

#include "ai/CountryAI.h"
#include "country/Monarch.h"
#include "military/Leader.h"
#include "rules/Flag.h"

namespace
{
class EventEffectTest : public CEventWorld
{
protected:
	// Returns the flag's entry, or null where the country holds none. HasFlag answers false both
	// for a missing flag and for a cleared one, so a test that must tell them apart asks here.
	const CFlag* CountryFlag(int country, const char* name) const { return Country(country)->GetFlags().GetFlag(name); }
};
}

TEST_F(EventEffectTest, FlagsAreSetAndClearedWhereTheScopeSays)
{
	Place(m_Scope, FRA, 2);
	Run("set_country_flag = crowned set_province_flag = walled set_global_flag = peace\n"
		"clr_country_flag = never_set clr_province_flag = walled");
	EXPECT_TRUE(HasFlag(FRA, "crowned"));
	EXPECT_TRUE(CGameState::GetInstance()->GetGlobalFlags().HasFlag("peace"));
	EXPECT_FALSE(Province(2)->GetFlags().HasFlag("walled"));
	ASSERT_NE(Province(2)->GetFlags().GetFlag("walled"), nullptr);
	const CFlag* cleared = CountryFlag(FRA, "never_set");
	ASSERT_NE(cleared, nullptr) << "clearing a flag never set creates it cleared";
	EXPECT_FALSE(cleared->IsSet());
	EXPECT_EQ(Country(FRA)->GetFlags().GetFlagDate("crowned"), CGameState::GetInstance()->GetDate());
	Run("clr_global_flag = peace");
	EXPECT_FALSE(CGameState::GetInstance()->GetGlobalFlags().HasFlag("peace"));
}

TEST_F(EventEffectTest, VariablesGoToTheProvinceBeforeTheCountry)
{
	Place(m_Scope, FRA, 2);
	Run("set_variable = { which = grain value = 2.5 } change_variable = { which = stores value = 4 }");
	// Fixed-point values count in thousandths, so 2.5 is raw 2500.
	EXPECT_EQ(Province(2)->GetVariables().GetVariable("grain"), CFixedPoint::FromRaw(2500));
	EXPECT_EQ(Province(2)->GetVariables().GetVariable("stores"), CFixedPoint(4));
	EXPECT_EQ(Country(FRA)->GetVariables().GetVariable("grain"), CFixedPoint());
	Place(m_Scope, FRA, 0);
	// Province 0 means the scope has no province, so the country takes the change: 0 + 1 - 3 = -2.
	// The extra block named other does not disturb the effect.
	Run("change_variable = { which = grain value = 1 } change_variable = { which = grain value = -3 other = { x = 1 } }");
	EXPECT_EQ(Country(FRA)->GetVariables().GetVariable("grain"), CFixedPoint(-2));
	Place(m_Scope, 0, 0);
	Run("set_variable = { which = lost value = 1 }");
	EXPECT_EQ(Country(0)->GetVariables().GetVariable("lost"), CFixedPoint());
}

TEST_F(EventEffectTest, EventListsGrowOnceAndRefreshOnlyWithYes)
{
	// Event 9's trigger holds for NAR alone and event 10 is triggered only, so a refresh lists
	// neither for the countries and provinces checked below. What appears there was added by the
	// effects, which do not ask the trigger.
	ReadEvents("country_event = { id = 9 title = T desc = D trigger = { tag = NAR } option = { } }\n"
			   "province_event = { id = 10 title = T desc = D is_triggered_only = yes option = { } }\n");
	CEventManager* manager = CEventManager::GetInstance();
	manager->RefreshCandidates();
	Run("possible_country_event = 9 possible_country_event = 9 possible_province_event = 10 possible_country_event = 4711 "
		"set_country_flag = after");
	EXPECT_TRUE(HasFlag(FRA, "after"));
	EXPECT_EQ(manager->GetCountryCandidates(FRA).size(), 1u);
	EXPECT_EQ(manager->GetCountryCandidates(GBR).size(), 1u);
	EXPECT_TRUE(manager->GetCountryCandidates(NAR).empty()) << "a country without land";
	EXPECT_EQ(manager->GetProvinceCandidates(3).size(), 1u);
	EXPECT_TRUE(manager->GetProvinceCandidates(8).empty());
	Run("refresh_events = no");
	EXPECT_EQ(manager->GetCountryCandidates(FRA).size(), 1u);
	Run("refresh_events = yes");
	EXPECT_TRUE(manager->GetCountryCandidates(FRA).empty());
}

TEST_F(EventEffectTest, AIStrategyBlocksMergeIntoTheScriptedStrategyAndFixTheMemory)
{
	Place(m_Scope, FRA, 0);
	Run("add_ai_strategy = { threat = { id = \"GBR\" value = 120 } personality = military set_country_flag = no_effect }");
	const CCountryAI& hard = Country(FRA)->GetAIHardStrategy();
	ASSERT_EQ(hard.GetThreatCountries().size(), 1u);
	EXPECT_EQ(hard.GetThreatCountries()[0].country, Tag(GBR));
	EXPECT_EQ(hard.GetPersonality(), CCountryAI::PERSONALITY_MILITARY);
	EXPECT_FALSE(HasFlag(FRA, "no_effect")) << "the block holds memory keys, not effects";
	// A second block without a personality adds its wishes and keeps the personality.
	Run("add_ai_strategy = { befriend = { id = \"GBR\" value = 300 } }");
	EXPECT_EQ(hard.GetBefriendCountries().size(), 1u);
	EXPECT_EQ(hard.GetPersonality(), CCountryAI::PERSONALITY_MILITARY);
	Run("fixed_ai_strategy = yes");
	EXPECT_TRUE(Country(FRA)->GetCountryAI().IsStatic());
	Run("fixed_ai_strategy = no");
	EXPECT_FALSE(Country(FRA)->GetCountryAI().IsStatic());
}

TEST_F(EventEffectTest, ACountryEventSeesThisAsFromAndDrawsOnce)
{
	ReadEvents("country_event = { id = 20 title = EVT_TITLE desc = D is_triggered_only = yes\n"
			   "\timmediate = { set_country_flag = fired from = { set_country_flag = was_from } } option = { } }\n"
			   "province_event = { id = 21 title = T desc = D immediate = { set_province_flag = fired } option = { } }\n");
	CScriptScope root(42);
	Place(root, FRA, 0);
	// A scope inside the script: GBR, with FRA as the script's THIS.
	CScriptScope scope(root);
	scope.SetCountry(Tag(GBR));
	// The probe is a copy with its own random state, so drawing twice from it leaves scope
	// untouched. Its second draw is what scope must give next if the event took exactly one.
	CScriptScope probe(scope);
	probe.GetRandom().GetNext();
	const int afterOneDraw = probe.GetRandom().GetNext();
	ReadEffects("country_event = 20")->Execute(scope, 0);
	EXPECT_TRUE(HasFlag(GBR, "fired"));
	EXPECT_TRUE(HasFlag(FRA, "was_from"));
	EXPECT_EQ(scope.GetRandom().GetNext(), afterOneDraw) << "one draw for the event's seed";

	CScriptScope described(42);
	Place(described, FRA, 0);
	EXPECT_EQ(ReadEffects("country_event = 20")->Describe(described, 0, "", 0), "Leads to A Frankmark event in 1700\n");
	EXPECT_EQ(ReadEffects("country_event = 4711")->Describe(described, 0, "", 0).rfind("Leads to ", 0), 0u);
	// Both scopes started from seed 42, so equal first draws show that the two Describe calls took
	// none.
	CScriptScope fresh(42);
	EXPECT_EQ(described.GetRandom().GetNext(), fresh.GetRandom().GetNext()) << "a tooltip draws nothing";

	Place(scope, FRA, 2);
	ReadEffects("province_event = 21")->Execute(scope, 0);
	EXPECT_TRUE(Province(2)->GetFlags().HasFlag("fired"));
}

TEST_F(EventEffectTest, DefineRulerKeepsSkillsWithinThreeAndNine)
{
	// A 0 in dip or mil means the case fixes no exact value and leaves that skill to the range
	// check. DIP 12 comes down to 9 and MIL 1 goes up to 3. A block without a name gets the
	// LOCAL_LEADER text, and a rebel one an empty name.
	struct
	{
		const char* block;
		const char* name;
		int dip;
		int mil;
	} cases[] = {
		{"define_ruler = { name = Aldric DIP = 12 MIL = 1 }", "Aldric", 9, 3},
		{"define_ruler = { ADM = 0 }", "Local Lord", 0, 0},
		{"define_ruler = { DIP = 10 MIL = 10 ADM = 10 female = yes }", "Local Lord", 9, 9},
		{"define_ruler = { rebel = yes DIP = 4 MIL = 4 ADM = 4 }", "", 4, 4},
	};
	for (const auto& c : cases)
	{
		for (int seed : {1, 2, 3, 4, 5})
		{
			CScriptScope scope(seed);
			Place(scope, GBR, 0);
			ReadEffects(c.block)->Execute(scope, 0);
			const CMonarch& ruler = Country(GBR)->GetMonarch();
			EXPECT_EQ(ruler.GetName(), c.name) << c.block;
			for (int skill : {ruler.GetDIP(), ruler.GetMIL(), ruler.GetADM()})
				EXPECT_TRUE(skill >= 3 && skill <= 9) << c.block << " " << skill;
			if (c.dip != 0)
			{
				EXPECT_EQ(ruler.GetDIP(), c.dip) << c.block;
			}
			if (c.mil != 0)
			{
				EXPECT_EQ(ruler.GetMIL(), c.mil) << c.block;
			}
		}
	}
	// The rebel block ran last, so this holds for a rebel ruler too.
	EXPECT_TRUE(Country(GBR)->GetMonarch().IsRealMonarch());
}

TEST_F(EventEffectTest, TheRulersTooltipShowsTheSkillsBeforeTheyAreRaised)
{
	CScriptScope scope(3);
	Place(scope, GBR, 0);
	const std::string text = ReadEffects("define_ruler = { name = Aldric DIP = 12 MIL = 1 ADM = 5 }")->Describe(scope, 0, "", 0);
	// The order is ADM/MIL/DIP: 5 stays, 1 is shown as written although the ruler would get 3, and
	// 12 is already cut to 9. The letter after an A7 escape must not be a hex digit, or it would
	// be read as part of the escape.
	EXPECT_EQ(text, "\xA7YAldric\xA7W 5/1/9\n");
	EXPECT_EQ(ReadEffects("define_ruler = { rebel = yes }")->Describe(scope, 0, "", 0), "");
}

TEST_F(EventEffectTest, ALeaderIdThatNamesNoLeaderDoesNothingAndShowsNoLine)
{
	Run("add_leader = 4711 remove_leader = 4711");
	EXPECT_TRUE(Country(FRA)->GetLeaders().empty());
	EXPECT_EQ(ReadEffects("add_leader = 4711 remove_leader = 4711")->Describe(m_Scope, 0, "", 0), "");
}
