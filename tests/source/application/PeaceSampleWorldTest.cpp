// A peace made in the sample world's Straits War: the demand travels through a local session, is answered, and its
// terms move land, gold and prestige before the war ends on the next day; saves round-trip before and after. A
// separate peace with a member of a side cedes only that member's land.
#include "NewsRecorder.h"
#include "SampleGameTest.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/Relation.h"
#include "diplomacy/RequestPeaceAction.h"
#include "diplomacy/War.h"
#include "gamestate/GameCommands.h"
#include "gamestate/HistoryDatabase.h"
#include "gamestate/NullIdlerServices.h"
#include "gamestate/SaveGameFiles.h"
#include "map/CityConnectionDatabase.h"
#include "map/Province.h"
#include "map/ProvinceGroup.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"

namespace
{
class PeaceSampleWorld : public CSampleGameTest
{
protected:
	void SetUp() override
	{
		CSampleGameTest::SetUp();
		CommandRegistryDeleteAll();
		RegisterGameCommands();
		CGameState& state = *CGameState::GetInstance();
		state.SetDate(CDate::FromString("1805.3.4"));
		ReloadHistory(false, false);
		CHistoryDatabase::GetInstance()->AttachToGame(state.GetDate());
		state.SetIdler(&m_Idler);
	}
	void TearDown() override
	{
		CGameState::GetInstance()->SetIdler(nullptr);
		CommandRegistryDeleteAll();
		CSampleGameTest::TearDown();
	}

	// A city of the country whose group holds other provinces of the same owner; -1 when it has none.
	static int FindCityWithGroup(const CCountry& country)
	{
		const CCityConnectionDatabase* connections = CCityConnectionDatabase::GetInstance();
		for (int id : country.GetOwnedProvinces())
		{
			const CProvinceGroup* group = connections->FindGroup(connections->GetCityOf(id));
			if (id == country.GetCapital() || group == nullptr || group->GetCity() != id)
				continue;
			for (int member : group->GetMembers())
			{
				if (member != id && CGameState::GetInstance()->GetProvince(member)->GetOwner() == country.GetTag())
					return id;
			}
		}
		return -1;
	}
	void Run(CDiplomaticAction& action)
	{
		m_Session.PostCommand(action.MakeCommand().release());
		m_Session.Update();
	}
	static void ExpectSaveRoundTrips()
	{
		CGameState& state = *CGameState::GetInstance();
		const std::string saved = CSaveGameFiles::WriteText(state);
		std::string error;
		ASSERT_TRUE(state.LoadSaveGame(saved, "peace.vrn", error)) << error;
		EXPECT_EQ(CSaveGameFiles::WriteText(state), saved);
	}

	CSession m_Session{CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL)};
	CNewsRecorder m_Idler{&m_Session};
};
}

TEST_F(PeaceSampleWorld, AnAcceptedDemandMovesTheCityGroupAndEndsTheWarNextDay)
{
	CGameState& state = *CGameState::GetInstance();
	ASSERT_EQ(state.GetActiveWars().size(), 1U);
	CCountry& winner = *state.GetActiveWars().front()->GetAttackers().front().GetCountry();
	CCountry& loser = *state.GetActiveWars().front()->GetDefenders().front().GetCountry();
	const int city = FindCityWithGroup(loser);
	ASSERT_GE(city, 0) << loser.GetTag().GetText() << " has a city with a group";
	winner.AddEnvoys(0, CFixedPoint(2));

	CPeaceOffer terms;
	terms.SetDemand(true);
	terms.AddProvince(city);
	terms.SetTreasury(20);
	CRequestPeaceAction request(winner.GetTag(), loser.GetTag(), terms, state.GetDate());
	ASSERT_TRUE(request.CheckRules());
	Run(request);
	ASSERT_EQ(loser.GetDiplomaticActions().size(), 1U) << "the computer-run recipient has the request";
	ExpectSaveRoundTrips();
	ASSERT_EQ(state.GetActiveWars().size(), 1U) << "the loaded game fights the war";
	const CWar& war = *state.GetActiveWars().front();

	const std::vector<int> group = CCityConnectionDatabase::GetInstance()->FindGroup(city)->GetMembers();
	std::vector<int> handed{city};
	for (int member : group)
	{
		if (state.GetProvince(member)->GetOwner() == loser.GetTag())
			handed.push_back(member);
	}
	const CFixedPoint winnerGold = winner.GetTreasury();
	const CFixedPoint loserGold = loser.GetTreasury();
	const CFixedPoint winnerPrestige = winner.GetPrestige();
	std::unique_ptr<CDiplomaticAction> answer = loser.GetDiplomaticActions().front()->Clone();
	answer->SetAnswer(CDiplomaticAction::ANSWER_ACCEPTED);
	Run(*answer);

	for (int id : handed)
		EXPECT_EQ(state.GetProvince(id)->GetOwner(), winner.GetTag()) << id;
	EXPECT_EQ(winner.GetTreasury(), winnerGold + CFixedPoint(20));
	EXPECT_EQ(loser.GetTreasury(), loserGold - CFixedPoint(20));
	EXPECT_GT(winner.GetPrestige(), winnerPrestige);
	EXPECT_FALSE(winner.IsAtWarWith(loser.GetTag()));
	EXPECT_TRUE(winner.GetRelation(loser.GetTag().GetIndex())->HasTruce());
	EXPECT_FALSE(war.HasParticipants());
	ExpectSaveRoundTrips();


	state.UpdateWars();
	EXPECT_TRUE(state.GetActiveWars().empty()) << "the war ends with the next daily pass";
}

// Terms that demand a province of a city's group and then the city name every province of the group once: the first
// demanded province followed by the rest of its group, the city among them.
TEST_F(PeaceSampleWorld, TermsNameEachProvinceOfAGroupOnce)
{
	CGameState& state = *CGameState::GetInstance();
	ASSERT_EQ(state.GetActiveWars().size(), 1U);
	const CCountry& winner = *state.GetActiveWars().front()->GetAttackers().front().GetCountry();
	const CCountry& loser = *state.GetActiveWars().front()->GetDefenders().front().GetCountry();
	const int city = FindCityWithGroup(loser);
	ASSERT_GE(city, 0) << loser.GetTag().GetText() << " has a city with a group";
	const std::vector<int>& members = CCityConnectionDatabase::GetInstance()->FindGroup(city)->GetMembers();
	ASSERT_FALSE(members.empty());

	CPeaceOffer terms;
	terms.SetDemand(true);
	terms.AddProvince(members.back());
	terms.AddProvince(city);
	std::vector<int> named{members.back()};
	named.insert(named.end(), members.begin(), members.end() - 1);
	named.push_back(city);
	std::string list;
	for (std::size_t index = 0; index < named.size(); ++index)
	{
		const std::string separator = index == 0 ? "" : index + 1 == named.size() ? " and " : ", ";
		list += separator + state.GetProvince(named[index])->GetName();
	}
	terms.SetParticipants(winner.GetTag(), loser.GetTag());
	const std::string description = terms.GetDescription(winner.GetTag(), loser.GetTag(), false);
	EXPECT_NE(description.find(list + "."), std::string::npos) << description << "\nnot naming " << list;
}

// Halvrenn fights beside the Brennish Crown and holds one of its cities; Frankmark demands that city of Halvrenn
// alone. The rest of the city's group is Brennish: the terms, the description and the news name the city only, and
// the accepted peace hands over the city only, while Frankmark's war with the Brennish Crown goes on.
TEST_F(PeaceSampleWorld, ASeparatePeaceCedesNoLandOfAnAllyOutsideIt)
{
	CGameState& state = *CGameState::GetInstance();
	ASSERT_EQ(state.GetActiveWars().size(), 1U);
	const CWar& war = *state.GetActiveWars().front();
	CCountry& frankmark = *war.GetAttackers().front().GetCountry();
	CCountry& brennish = *war.GetDefenders().front().GetCountry();
	const CCountryTag halvrenn = CountryDatabase::GetInstance()->FindTag("HAL");
	ASSERT_TRUE(CWar::IsOnSide(war.GetDefenders(), halvrenn) && !CWar::LeadsSide(war.GetDefenders(), halvrenn));
	const int city = FindCityWithGroup(brennish);
	ASSERT_GE(city, 0);
	std::vector<int> brennishGroup;
	for (int member : CCityConnectionDatabase::GetInstance()->FindGroup(city)->GetMembers())
	{
		if (member != city && state.GetProvince(member)->GetOwner() == brennish.GetTag())
			brennishGroup.push_back(member);
	}
	ASSERT_FALSE(brennishGroup.empty());
	state.GetProvince(city)->ChangeOwner(halvrenn, state.GetDate(), false);
	frankmark.AddEnvoys(0, CFixedPoint(2));

	CPeaceOffer terms;
	terms.SetDemand(true);
	terms.AddProvince(city);
	CRequestPeaceAction request(frankmark.GetTag(), halvrenn, terms, state.GetDate());
	ASSERT_TRUE(request.CheckRules());
	EXPECT_EQ(request.GetTerms().GetCededProvinces(), std::vector<int>{city});
	EXPECT_TRUE(request.GetTerms().GetProvincesGoingWith(city).empty());
	const std::string cedes = "Halvrenn cedes " + state.GetProvince(city)->GetName() + ".";
	EXPECT_NE(request.GetTerms().GetDescription(frankmark.GetTag(), halvrenn, false).find(cedes), std::string::npos)
		<< request.GetTerms().GetDescription(frankmark.GetTag(), halvrenn, false);
	Run(request);
	ASSERT_EQ(halvrenn.GetCountry()->GetDiplomaticActions().size(), 1U);
	std::unique_ptr<CDiplomaticAction> answer = halvrenn.GetCountry()->GetDiplomaticActions().front()->Clone();
	answer->SetAnswer(CDiplomaticAction::ANSWER_ACCEPTED);
	Run(*answer);

	EXPECT_EQ(state.GetProvince(city)->GetOwner(), frankmark.GetTag());
	for (int member : brennishGroup)
		EXPECT_EQ(state.GetProvince(member)->GetOwner(), brennish.GetTag()) << state.GetProvince(member)->GetName();
	EXPECT_FALSE(frankmark.IsAtWarWith(halvrenn));
	EXPECT_TRUE(frankmark.IsAtWarWith(brennish.GetTag()));
	ASSERT_FALSE(m_Idler.parameters.empty());
	const std::string news = m_Idler.parameters.back().GetValue("TERMS");
	EXPECT_EQ(news.rfind(cedes + " ", 0), 0U) << news;
}
