/*
 * Reads events and decisions from text and checks what the readers keep, which defaults they fill
 * in and which errors reach the log. One fixture feeds text straight to the databases through the
 * event world, so the file names and lines in the messages are known beforehand. The other writes
 * files, mounts them and loads a mod, which brings in the choice between base and mod files.
 */
#include "EventTestSupport.h"

#include "../rules/MountedFolder.h"

#include "core/LogChannels.h"
#include "effects/Decision.h"
#include "effects/DecisionDatabase.h"
#include "rules/DirectorySettings.h"

namespace
{
class EventReadingTest : public CEventWorld
{
};

// An event in the effect world's text form, with the id and the body given.
std::string CountryEvent(int id, const std::string& body)
{
	return "country_event = { id = " + std::to_string(id) + " title = EVT_TITLE desc = EVT_DESC " + body + " }\n";
}
}

TEST_F(EventReadingTest, OptionsKeepFileOrderAndOnlyTheirIndicesRun)
{
	ReadEvents(CountryEvent(1, "immediate = { set_country_flag = now }\n"
							   "option = { name = OPT_A set_country_flag = a }\n"
							   "option = { name = OPT_B add_core = 2 set_country_flag = b }"));
	CEvent& event = Event(1);
	ASSERT_EQ(event.GetNumOptions(), 2);
	EXPECT_EQ(event.GetOption(0)->GetName(), "OPT_A");
	EXPECT_EQ(event.GetOption(1)->GetName(), "OPT_B");
	// Index 2 is one past the last option and must run nothing. IMMEDIATE, used below, is an index
	// of its own that runs the immediate block.
	event.ExecuteOption(m_Scope, 2);
	EXPECT_FALSE(HasFlag(FRA, "a") || HasFlag(FRA, "b") || HasFlag(FRA, "now"));
	event.ExecuteOption(m_Scope, 1);
	EXPECT_TRUE(HasFlag(FRA, "b"));
	EXPECT_FALSE(HasFlag(FRA, "a"));
	event.ExecuteOption(m_Scope, CEvent::IMMEDIATE);
	EXPECT_TRUE(HasFlag(FRA, "now"));
}

TEST_F(EventReadingTest, WithoutTriggerOrMeanTimeAnEventIsPossibleAndCertain)
{
	ReadEvents(CountryEvent(1, "option = { name = OPT_A }") + CountryEvent(2, "fire_only_once = no option = { }") +
			   CountryEvent(3, "fire_only_once = always exclusive = yes major = yes is_triggered_only = yes option = { }") +
			   CountryEvent(4, "fire_only_once = yes mean_time_to_happen = { days = 365 } option = { }"));
	EXPECT_TRUE(Event(1).EvaluateTrigger(m_Scope));
	// The chance counts in millionths, so 1000000 is certain. With a mean time of 365 days and the
	// argument 2 it is 2 * 1000000 / 365 = 5479.45, cut to 5479.
	EXPECT_EQ(Event(1).GetChance(m_Scope, 2), 1000000);
	EXPECT_EQ(Event(4).GetChance(m_Scope, 2), 5479);
	EXPECT_FALSE(Event(2).IsFireOnlyOnce());
	EXPECT_FALSE(Event(3).IsFireOnlyOnce());
	EXPECT_TRUE(Event(4).IsFireOnlyOnce());
	EXPECT_TRUE(Event(3).IsExclusive() && Event(3).IsMajor() && Event(3).IsTriggeredOnly());
}

TEST_F(EventReadingTest, AnUnknownKeyIsLoggedAndItsBlockGoesWhole)
{
	ReadEvents("country_event = {\n"
			   "\tid = 7\n"
			   "\tbogus = 5\n"
			   "\tjunk = { title = WRONG option = { } }\n"
			   "\ttitle = EVT_TITLE\n"
			   "\toption = { name = OPT_A }\n"
			   "}\n");
	const std::vector<std::string> errors = m_Log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 3u);
	EXPECT_EQ(errors[0], "Error: \"bogus\" in file: \"events/test.txt\" near line: 3\n");
	EXPECT_EQ(errors[1], "Error: \"junk\" in file: \"events/test.txt\" near line: 4\n");
	EXPECT_EQ(errors[2], "Event #7 is missing a desc in events/test.txt\n");
	// The junk block holds a title and an option too. Were it not skipped whole, the title could
	// be WRONG and the options two.
	EXPECT_EQ(Event(7).GetTitle(), "EVT_TITLE");
	EXPECT_EQ(Event(7).GetNumOptions(), 1);
}

TEST_F(EventReadingTest, TheManagerLogsCorruptEntriesAndEventsWithoutTextsOrOptions)
{
	ReadEvents("country_event = { id = 5 }\nsomething = 3\nprovince_event = { id = 6 title = T desc = D option = { } }\n");
	const std::vector<std::string> errors = m_Log.On(LOG_ERROR);
	// An event is checked once its own block is read, so event 5's three messages come before the
	// corrupt entry on the next line. Reading then goes on, since event 6 behind that entry is
	// kept.
	const std::vector<std::string> expected = {"Event #5 is missing a title in events/test.txt\n",
		"Event #5 is missing a desc in events/test.txt\n", "Event #5 has no options in events/test.txt\n",
		"Corrupt Event Table Entry - something in events/test.txtline: 2\n"};
	EXPECT_EQ(errors, expected);
	CEventManager* manager = CEventManager::GetInstance();
	ASSERT_EQ(manager->GetCountryEvents().size(), 1u);
	ASSERT_EQ(manager->GetProvinceEvents().size(), 1u);
	EXPECT_TRUE(manager->IsProvinceEvent(Event(6)));
	EXPECT_FALSE(manager->IsProvinceEvent(Event(5)));
}

namespace
{
class EventFolderTest : public CMountedFolderTest
{
protected:
	// The databases and the directory settings are singletons and would carry this test's events
	// and mod over into the next one, so they go before the folder fixture takes its own world
	// down.
	void TearDown() override
	{
		CEventManager::DestroyInstance();
		CDecisionDatabase::DestroyInstance();
		CDirectorySettings::DestroyInstance();
		CMountedFolderTest::TearDown();
	}
};
}

TEST_F(EventFolderTest, AModFileReplacesTheBaseFileOfItsNameForEventsAndDecisions)
{
	m_Program.WriteFile("mod/m.mod", "extend = events\nextend = decisions\n");
	m_Program.WriteFile("events/a.txt", "country_event = { id = 1 title = T desc = D option = { } }\n");
	m_Program.WriteFile("events/b.txt", "country_event = { id = 2 title = T desc = D option = { } }\n");
	// The mod's b.txt takes the place of the base file of that name, so event 2 is not read and
	// event 3 is. The base a.txt has no rival and the mod's c.txt is new, so both are loaded too.
	m_Program.WriteFile("mod/m/events/b.txt", "country_event = { id = 3 title = T desc = D option = { } }\n");
	m_Program.WriteFile("mod/m/events/c.txt", "province_event = { id = 4 title = T desc = D option = { } }\n");
	m_Program.WriteFile("decisions/d.txt", "country_decisions = { old = { } }\n");
	m_Program.WriteFile("mod/m/decisions/d.txt", "country_decisions = { new = { } }\nprovince_decisions = { walls = { } }\n");
	Mount();
	ASSERT_TRUE(CDirectorySettings::CreateInstance()->LoadMod("m"));

	CEventManager* manager = CEventManager::GetInstance();
	manager->LoadEvents();
	std::vector<int> ids;
	for (const auto& event : manager->GetCountryEvents())
		ids.push_back(event->GetEventId());
	EXPECT_EQ(ids, (std::vector<int>{1, 3})) << "the base files first, then the mod's";
	EXPECT_EQ(manager->GetProvinceEvents().size(), 1u);

	CDecisionDatabase* decisions = CDecisionDatabase::GetInstance();
	decisions->Load();
	EXPECT_EQ(decisions->GetCountryDecision("old"), nullptr);
	EXPECT_NE(decisions->GetCountryDecision("new"), nullptr);
	EXPECT_NE(decisions->GetDecision("walls"), nullptr);
	// One line in all means the base d.txt was not loaded beside the mod's. The #2 counts the
	// decisions read, one for a country and one for a province.
	EXPECT_EQ(Logged("Decisions loaded").size(), 1u);
	EXPECT_EQ(Logged("Decisions loaded mod/m/decisions/d.txt' #2").size(), 1u);
}

TEST_F(EventReadingTest, AWrongDecisionTableKeyIsSkippedAsThatStatementOnly)
{
	// The country_decisions table inside bogus is swallowed with it, so hidden never exists. In
	// first, ai_importance stands behind the unknown junk, so the 70 shows that reading goes on
	// after the skipped block.
	ReadDecisions("bogus = { country_decisions = { hidden = { } } }\n"
				  "country_decisions = { first = { potential = { tag = FRA } junk = { effect = { } } ai_importance = 70 } }\n"
				  "province_decisions = { second = { } }\n");
	CDecisionDatabase* decisions = CDecisionDatabase::GetInstance();
	EXPECT_EQ(decisions->GetCountryDecision("hidden"), nullptr);
	ASSERT_NE(decisions->GetCountryDecision("first"), nullptr);
	EXPECT_EQ(decisions->GetCountryDecision("first")->GetImportance(), 70);
	// The block of second is empty, so these are the defaults: importance 30, text keys made from
	// the name with _title and _desc, and a weight of 1.
	EXPECT_EQ(decisions->GetDecision("second")->GetImportance(), 30);
	EXPECT_EQ(decisions->GetDecision("second")->GetTitleKey(), "second_title");
	EXPECT_EQ(decisions->GetDecision("second")->GetDescriptionKey(), "second_desc");
	EXPECT_FLOAT_EQ(decisions->GetDecision("second")->GetAIWeight(m_Scope), 1.0f);
	const std::vector<std::string> errors = m_Log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 2u);
	EXPECT_EQ(errors[0], "Corrupt Decision Table Entry - bogus in decisions/test.txt line : 1\n");
	EXPECT_EQ(errors[1], "Unknown key \"junk\" in decision first in decisions/test.txt line : 2\n");
	EXPECT_EQ(m_Log.On(LOG_SETUP).back(), "Decisions loaded decisions/test.txt' #2\n");
}
