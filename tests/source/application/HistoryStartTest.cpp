#include "SampleGameTest.h"

#include "CapturedLog.h"
#include "application/GameDatabases.h"
#include "core/LogChannels.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/War.h"
#include "gamestate/CountryHistory.h"
#include "gamestate/GameState.h"
#include "gamestate/HistoryDatabase.h"
#include "gamestate/ProvinceHistory.h"
#include "gamestate/SaveGameFiles.h"
#include "map/Province.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The sample world loaded as start-up loads it, its history run up to the first start date.
class HistoryStart : public CSampleGameTest
{
protected:
	static CCountry& Country(const char* tag) { return *CountryDatabase::GetInstance()->FindTag(tag).GetCountry(); }
	static CProvince& Province(int id) { return *CGameState::GetInstance()->GetProvince(id); }
	static std::vector<std::string> Cores(int id)
	{
		std::vector<std::string> cores;
		for (const CCountryTag& core : Province(id).GetCores())
			cores.push_back(core.GetText());
		return cores;
	}
	static std::vector<std::string> Texts(const std::vector<CCountryTag>& tags)
	{
		std::vector<std::string> texts;
		for (const CCountryTag& tag : tags)
			texts.push_back(tag.GetText());
		return texts;
	}

	// The Long Peace: Valdoria holds the fells' edge, Dunmoor is the Brennish Crown's vassal, Ostmark guarantees
	// Kessaly, no war is fought.
	static void ExpectLongPeace()
	{
		EXPECT_EQ(Province(307).GetOwner().GetText(), "FRA");
		EXPECT_EQ(Province(307).GetController().GetText(), "FRA");
		EXPECT_EQ(Cores(307), std::vector<std::string>{"FRA"});
		EXPECT_EQ(Province(240).GetOwner().GetText(), "VAL");
		EXPECT_EQ(Cores(240), std::vector<std::string>{"VAL"});
		EXPECT_EQ(Province(300).GetController().GetText(), "FRA");
		EXPECT_FALSE(Province(261).GetOwner().IsValid());
		EXPECT_EQ(Country("FRA").GetMonarch().GetName(), "Louvain III");
		EXPECT_EQ(Country("FRA").GetCapital(), 307);
		EXPECT_EQ(Country("DUN").GetOverlordTag().GetText(), "GBR");
		EXPECT_TRUE(Country("OST").GetRelation(CountryDatabase::GetInstance()->FindTag("KES").GetIndex())->IsGuaranteeing());
		EXPECT_FALSE(Country("FRA").IsAtWarWith(CountryDatabase::GetInstance()->FindTag("GBR")));
		EXPECT_EQ(Country("GBR").GetCoalition(), nullptr);
		EXPECT_TRUE(CHistoryDatabase::GetInstance()->GetActiveWars().empty());
	}

	// The Straits War: Frankmark and its allies fight the Brennish Crown and Halvrenn, who stand in a coalition;
	// the land Valdoria ceded is Frankmark's, and Dunmoor is free.
	static void ExpectStraitsWar()
	{
		EXPECT_EQ(Province(307).GetOwner().GetText(), "FRA");
		EXPECT_EQ(Province(240).GetOwner().GetText(), "FRA");
		EXPECT_EQ(Cores(240), std::vector<std::string>{"FRA"});
		EXPECT_EQ(Province(300).GetOwner().GetText(), "FRA");
		EXPECT_EQ(Province(300).GetController().GetText(), "GBR");
		EXPECT_EQ(Province(261).GetOwner().GetText(), "VAL");
		EXPECT_EQ(Country("FRA").GetMonarch().GetName(), "Louvain V");
		EXPECT_EQ(Country("FRA").GetPreviousMonarchs().size(), 5U);
		EXPECT_FALSE(Country("DUN").GetOverlordTag().IsValid());
		const std::vector<CWar*>& wars = CHistoryDatabase::GetInstance()->GetActiveWars();
		ASSERT_EQ(wars.size(), 1U);
		EXPECT_EQ(wars[0]->GetName(), "The Straits War");
		EXPECT_EQ(Texts(wars[0]->GetAttackers()), (std::vector<std::string>{"FRA", "CAS", "VAL"}));
		EXPECT_EQ(Texts(wars[0]->GetDefenders()), (std::vector<std::string>{"GBR", "HAL"}));
		EXPECT_TRUE(Country("FRA").IsAtWarWith(CountryDatabase::GetInstance()->FindTag("GBR")));
		ASSERT_NE(Country("GBR").GetCoalition(), nullptr);
		EXPECT_EQ(Country("GBR").GetCoalition(), Country("HAL").GetCoalition());
	}
};
}

// Applying the history to each start date gives the owners, controllers, cores, rulers, the vassal and the war
// the files say, going forward, going back, and reloaded from scratch.
TEST_F(HistoryStart, EachStartDateHasTheSituationOfItsFiles)
{
	CGameState& state = *CGameState::GetInstance();
	ASSERT_EQ(state.GetDate(), CDate::FromString("1700.1.1"));
	ExpectLongPeace();

	const CDate straits = CDate::FromString("1805.3.4");
	CHistoryDatabase::GetInstance()->ExecuteHistory(state.GetDate(), straits);
	state.SetDate(straits);
	ExpectStraitsWar();

	CHistoryDatabase::GetInstance()->ExecuteHistory(straits, CDate::FromString("1700.1.1"));
	state.SetDate(CDate::FromString("1700.1.1"));
	ExpectLongPeace();

	state.SetDate(straits);
	ReloadHistory(false, false);
	ExpectStraitsWar();
}

// The sample world's history is sound: neither loading it nor checking it at either start date writes an error.
TEST_F(HistoryStart, TheSampleWorldPassesTheValidation)
{
	CCapturedLog log;
	CGameState& state = *CGameState::GetInstance();
	state.ValidateHistory();
	state.SetDate(CDate::FromString("1805.3.4"));
	ReloadHistory(false, false);
	state.ValidateHistory();
	EXPECT_EQ(log.On(LOG_ERROR), std::vector<std::string>{});
}

// A game started at the second start date takes over the running war and the past of its provinces and countries.
TEST_F(HistoryStart, AStartedGameTakesOverTheWarAndThePast)
{
	CGameState& state = *CGameState::GetInstance();
	state.SetDate(CDate::FromString("1805.3.4"));
	ReloadHistory(false, false);
	CHistoryDatabase::GetInstance()->AttachToGame(state.GetDate());
	ASSERT_EQ(state.GetActiveWars().size(), 1U);
	EXPECT_EQ(state.GetActiveWars()[0]->GetName(), "The Straits War");
	EXPECT_EQ(state.GetActiveWars()[0]->GetEndDate(), CDate::FromString("1805.2.24")) << "the later events are gone";
	EXPECT_TRUE(CHistoryDatabase::GetInstance()->GetActiveWars().empty());
	EXPECT_FALSE(Province(240).GetHistory().GetChildren().IsEmpty());
	EXPECT_FALSE(Country("FRA").GetHistory().GetChildren().IsEmpty());
	// A new game lets go of them again.
	ReloadHistory(false, false);
	EXPECT_TRUE(state.GetActiveWars().empty());
	EXPECT_EQ(CHistoryDatabase::GetInstance()->GetActiveWars().size(), 1U);
}

// A saved game keeps the war, the coalition and the vassal bond the history gave, and reading it back twice gives
// the same text.
TEST_F(HistoryStart, ASavedGameKeepsTheWarsAgreementsAndCoalitions)
{
	CGameState& state = *CGameState::GetInstance();
	state.SetDate(CDate::FromString("1805.3.4"));
	ReloadHistory(false, false);
	CHistoryDatabase::GetInstance()->AttachToGame(state.GetDate());
	const std::string saved = CSaveGameFiles::WriteText(state);
	std::string error;
	ASSERT_TRUE(state.LoadSaveGame(saved, "straits.vrn", error)) << error;
	ASSERT_EQ(state.GetActiveWars().size(), 1U);
	EXPECT_EQ(state.GetActiveWars()[0]->GetName(), "The Straits War");
	EXPECT_TRUE(Country("FRA").IsAtWarWith(CountryDatabase::GetInstance()->FindTag("GBR")));
	ASSERT_NE(Country("HAL").GetCoalition(), nullptr);
	EXPECT_EQ(Country("HAL").GetCoalition(), Country("GBR").GetCoalition());
	EXPECT_EQ(CSaveGameFiles::WriteText(state), saved);

	state.SetDate(CDate::FromString("1700.1.1"));
	ReloadHistory(false, false);
	ASSERT_TRUE(state.LoadSaveGame(CSaveGameFiles::WriteText(state), "peace.vrn", error)) << error;
	EXPECT_EQ(Country("DUN").GetOverlordTag().GetText(), "GBR");
	EXPECT_TRUE(state.GetActiveWars().empty());
}

// The game owns the coalitions that stand, the history its records: a coalition of the history that the daily pass
// drops once its members have left leaves the history able to save and to run back and forth again.
TEST_F(HistoryStart, ACoalitionOfTheHistoryDroppedByTheGameLeavesItsRecord)
{
	CGameState& state = *CGameState::GetInstance();
	state.SetDate(CDate::FromString("1805.3.4"));
	ReloadHistory(false, false);
	CHistoryDatabase::GetInstance()->AttachToGame(state.GetDate());
	ASSERT_EQ(state.GetCoalitions().size(), 1U);
	CCoalition& coalition = *state.GetCoalitions().front();
	for (const CCountryTag& member : std::vector<CCountryTag>(coalition.GetMembers()))
		coalition.RemoveMember(member);
	state.DailyUpdate();
	EXPECT_TRUE(state.GetCoalitions().empty());
	EXPECT_EQ(Country("GBR").GetCoalition(), nullptr);
	EXPECT_NE(CSaveGameFiles::WriteText(state).find("coalition"), std::string::npos) << "the history's record is written";

	ReloadHistory(false, false);
	ASSERT_EQ(state.GetCoalitions().size(), 1U);
	EXPECT_EQ(Country("GBR").GetCoalition(), Country("HAL").GetCoalition());
	state.SetDate(CDate::FromString("1700.1.1"));
	ReloadHistory(false, false);
	EXPECT_TRUE(state.GetCoalitions().empty());
	EXPECT_EQ(Country("GBR").GetCoalition(), nullptr);
}

// In play a ruler the history dates after the start date comes to the throne on his day, recorded in the country's
// history; the day before, and on the start date itself, nothing changes.
TEST_F(HistoryStart, ARulerTheHistoryDatesTakesTheThroneOnHisDay)
{
	CGameState& state = *CGameState::GetInstance();
	state.SetStartDate(CDate::FromString("1700.1.1"));
	state.SetGameRunning(true);
	CCountry& france = Country("FRA");
	struct
	{
		const char* date;
		const char* ruler;
	} days[] = {{"1700.1.1", "Louvain III"}, {"1705.2.7", "Louvain III"}, {"1705.2.8", "Thibault I"}, {"1705.2.9", "Thibault I"}};
	for (const auto& day : days)
	{
		CDate date = CDate::FromString(day.date);
		date.AddHours(7);
		state.SetDate(date);
		france.TakeDatedRulers();
		EXPECT_EQ(france.GetMonarch().GetName(), day.ruler) << day.date;
	}
	ASSERT_EQ(france.GetPreviousMonarchs().size(), 1U);
	EXPECT_EQ(france.GetPreviousMonarchs()[0]->GetName(), "Louvain III");
	std::vector<std::string> recorded;
	for (const CHistoryEntry* block : france.GetHistory().GetChildren())
		recorded.push_back(block->GetDate().ToString());
	EXPECT_EQ(recorded, std::vector<std::string>{"1705.2.8.7"});
	state.SetGameRunning(false);
}
