#include "PassesTestSupport.h"

#include "rules/RebelFaction.h"
#include "rules/RebelType.h"

#include <vector>

namespace
{
class RebelFactionListTest : public CPassesTest
{
protected:
	// A type at home among the area, favouring the friend.
	static CRebelType Type(int area, const char* friendTag = "---")
	{
		CRebelType type("patriots");
		type.SetArea(area);
		type.SetFriend(Tag(friendTag));
		return type;
	}

	CRebelFaction& Rise(int province, const CRebelType& type)
	{
		return *m_State->CreateRebelFaction(Province(province), type, 0);
	}
};
}

// Of the risings of a type, the last one that fits the province by the type's area.
TEST_F(RebelFactionListTest, TheLastRisingOfTheTypeThatFitsTheProvinceIsFound)
{
	ReadProvince(1, "owner = FRA culture = frankish");
	ReadProvince(2, "owner = FRA culture = brennish");
	ReadProvince(3, "owner = GBR culture = frankish");
	const struct
	{
		int area;
		const char* friendTag;
		std::vector<bool> fits;
	} cases[] = {
		{CRebelType::AREA_CULTURE, "---", {true, false, true}},
		{CRebelType::AREA_NATION, "FRA", {true, true, false}},
		{CRebelType::AREA_NATION_CULTURE, "FRA", {true, false, false}},
		{CRebelType::AREA_ALL, "---", {false, false, false}},
	};
	for (const auto& c : cases)
	{
		const CRebelType type = Type(c.area, c.friendTag);
		const CRebelType other = Type(c.area, c.friendTag);
		Rise(1, type);
		CRebelFaction& later = Rise(1, type);
		Rise(1, other);
		for (int id = 1; id <= 3; ++id)
			EXPECT_EQ(m_State->FindRebelFaction(Province(id), type), c.fits[id - 1] ? &later : nullptr) << c.area << id;
		m_State->Reset();
	}
}

// A rising is found by its armies, and in the provinces it holds or stands in.
TEST_F(RebelFactionListTest, RisingsAreFoundByTheirArmiesAndTheirProvinces)
{
	ReadProvince(1, "owner = FRA controller = REB");
	ReadProvince(2, "owner = GBR");
	const CRebelType type = Type(CRebelType::AREA_ALL);
	CRebelFaction& first = Rise(1, type);
	CRebelFaction& second = Rise(2, type);
	CArmy& army = Raise("REB", 2);
	army.AddSubUnits({Regiment("REB", 1000)});
	second.AddArmy(army.GetPair());
	first.OnSiegeWon(1);
	EXPECT_EQ(m_State->GetRebelFactionOfUnit(army), &second);
	EXPECT_EQ(m_State->GetRebelTypeOfUnit(army), &type);
	EXPECT_EQ(m_State->GetRebelFactionInProvince(Province(1)), &first);
	EXPECT_EQ(m_State->GetRebelFactionInProvince(Province(2)), &second);
	EXPECT_EQ(m_State->GetRebelFactionInProvince(Province(3)), nullptr);
	std::vector<CRebelFaction*> french;
	m_State->GetRebelFactionsFor(Tag("FRA"), french);
	EXPECT_EQ(french, std::vector<CRebelFaction*>{&first});
	std::vector<CRebelFaction*> british;
	m_State->GetRebelFactionsFor(Tag("GBR"), british);
	EXPECT_EQ(british, std::vector<CRebelFaction*>{&second}) << "its army stands in a British province";
}

// A rising with neither armies nor provinces is over and leaves the list on the day's pass.
TEST_F(RebelFactionListTest, RisingsWithoutArmiesOrProvincesEndWithTheDay)
{
	ReadProvince(1, "owner = FRA controller = REB");
	const CRebelType type = Type(CRebelType::AREA_ALL);
	CRebelFaction& holding = Rise(1, type);
	holding.OnSiegeWon(1);
	CRebelFaction& armed = Rise(2, type);
	CArmy& army = Raise("REB", 2);
	army.AddSubUnits({Regiment("REB", 1000)});
	armed.AddArmy(army.GetPair());
	Rise(3, type);
	m_State->DailyUpdate();
	ASSERT_EQ(m_State->GetRebelFactions().size(), 2u);
	EXPECT_EQ(m_State->GetRebelFactions()[0].get(), &holding);
	EXPECT_EQ(m_State->GetRebelFactions()[1].get(), &armed);
	m_State->RemoveUnit(&army);
	m_State->DailyUpdate();
	ASSERT_EQ(m_State->GetRebelFactions().size(), 1u);
	EXPECT_EQ(m_State->GetRebelFactions()[0].get(), &holding);
	// A province the rebels no longer control is no longer the rising's; with it goes the rising.
	Province(1).SetController(Tag("FRA"), m_State->GetDate(), false);
	m_State->DailyUpdate();
	EXPECT_TRUE(m_State->GetRebelFactions().empty());
}
