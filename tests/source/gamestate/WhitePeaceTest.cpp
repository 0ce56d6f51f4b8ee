#include "PassesTestSupport.h"

#include <string>
#include <vector>

namespace
{
class WhitePeaceTest : public CPassesTest
{
protected:
	// Runs the day's war check on the date.
	void CheckWarsOn(const char* date)
	{
		SetDate(date);
		m_State->UpdateWars();
	}

	bool Ended(const CWar& war) const
	{
		for (const auto& previous : m_State->GetPreviousWars())
		{
			if (previous.get() == &war)
				return true;
		}
		return false;
	}
};
}

// The age rules: three years without occupation, ten with one or for a revolution, at once without a side.
TEST_F(WhitePeaceTest, WarsEndByTheirAgeAndTheirOccupations)
{
	const struct
	{
		const char* name;
		const char* checked;
		bool occupied;
		bool revolutionary;
		bool withoutDefender;
		bool ends;
	} cases[] = {
		{"two years without occupation", "1702.1.1", false, false, false, false},
		{"three years less a played day", "1702.12.31", false, false, false, false},
		{"three years without occupation", "1703.1.1", false, false, false, true},
		{"nine years with an occupation", "1709.12.31", true, false, false, false},
		{"ten years with an occupation", "1710.1.1", true, false, false, true},
		{"nine years of a revolution", "1709.12.31", false, true, false, false},
		{"ten years of a revolution", "1710.1.1", false, true, false, true},
		{"a side left on the first day", "1700.1.2", false, false, true, true},
	};
	Own("FRA", 1);
	Own("GBR", 2);
	for (const auto& c : cases)
	{
		SetDate("1700.1.1");
		CWar& war = StartWar({"FRA"}, {"GBR"}, "1700.1.1");
		war.SetRevolutionary(c.revolutionary);
		Province(2).SetController(Tag(c.occupied ? "FRA" : "GBR"), m_State->GetDate(), false);
		if (c.withoutDefender)
			war.RemoveDefender(Tag("GBR"));
		CheckWarsOn(c.checked);
		EXPECT_EQ(Ended(war), c.ends) << c.name;
		EXPECT_EQ(Country("FRA").IsAtWarWith(Tag("GBR")), !c.ends) << c.name;
		if (!c.ends)
		{
			war.RemoveAttacker(Tag("FRA"));
			war.RemoveDefender(Tag("GBR"));
			CheckWarsOn(c.checked);
		}
	}
	EXPECT_TRUE(m_State->GetActiveWars().empty());
	EXPECT_EQ(m_State->GetPreviousWars().size(), std::size(cases));
}

// Only a province owned by the other side and controlled by this one counts, for either side.
TEST_F(WhitePeaceTest, AnOccupationIsAProvinceOfTheOtherSideHeldByThisOne)
{
	Own("FRA", 1);
	Own("GBR", 2);
	Own("VEN", 3, "GBR");
	const std::vector<CCountryTag> french{Tag("FRA")};
	const std::vector<CCountryTag> british{Tag("GBR")};
	EXPECT_FALSE(m_State->IsSideOccupyingOther(french, british));
	EXPECT_FALSE(m_State->IsSideOccupyingOther(british, french)) << "Venmark's province is held by no enemy of it";
	Province(1).SetController(Tag("GBR"), m_State->GetDate(), false);
	EXPECT_TRUE(m_State->IsSideOccupyingOther(french, british));
	EXPECT_FALSE(m_State->IsSideOccupyingOther(british, french));
}

// Peace takes every country out of the war and tells the player about it from where the player stood.
TEST_F(WhitePeaceTest, ThePlayerHearsOfTheWhitePeaceFromItsSide)
{
	const struct
	{
		std::vector<const char*> attackers;
		std::vector<const char*> defenders;
		const char* type;
		const char* countryside;
		const char* other;
		const char* first;
	} cases[] = {
		{{"FRA"}, {"GBR", "VEN"}, "WHITEPEACEWE", "Brennish Crown and Venmark", "", ""},
		{{"GBR"}, {"VEN", "FRA"}, "WHITEPEACEWE", "Brennish Crown", "", ""},
		{{"GBR"}, {"VEN"}, "WHITEPEACEOTHER", "Brennish Crown", "Venmark", "Brennish Crown"},
	};
	for (const auto& c : cases)
	{
		SetDate("1700.1.1");
		CWar& war = *m_State->AddWar(std::make_unique<CWar>(Tag(c.attackers.front()), Tag(c.defenders.front())));
		war.SetActionDate(CDate::FromString("1700.1.1"));
		for (const char* tag : c.attackers)
			war.AddAttacker(Tag(tag));
		for (const char* tag : c.defenders)
			war.AddDefender(Tag(tag));
		m_Recorder.messages.clear();
		CheckWarsOn("1703.1.1");
		ASSERT_EQ(m_Recorder.Types(), std::vector<std::string>{c.type}) << c.type;
		EXPECT_EQ(LastParameter("COUNTRYSIDE"), c.countryside);
		EXPECT_EQ(LastParameter("OTHER"), c.other);
		EXPECT_EQ(LastParameter("FIRST"), c.first);
		EXPECT_EQ(LastParameter("MESSENGER"), "The Marshal's Office");
		EXPECT_TRUE(war.GetAttackers().empty() && war.GetDefenders().empty());
		for (const char* tag : {"FRA", "GBR", "VEN"})
		{
			EXPECT_FALSE(Country(tag).IsAtWar()) << tag;
			EXPECT_TRUE(Country(tag).GetEnemies().empty()) << tag;
		}
	}
}

// A war that lost a side ends quietly: nobody is left to make peace with.
TEST_F(WhitePeaceTest, AWarWithoutOneSideEndsWithoutAMessage)
{
	CWar& war = StartWar({"FRA"}, {"GBR"}, "1700.1.1");
	war.RemoveDefender(Tag("GBR"));
	CheckWarsOn("1700.1.2");
	EXPECT_TRUE(Ended(war));
	EXPECT_TRUE(m_Recorder.messages.empty());
	EXPECT_FALSE(Country("FRA").IsAtWar());
}

// Names are listed with " ," between them and the text of "AND" before the last.
TEST_F(WhitePeaceTest, NameListsJoinTheLastNameWithAnd)
{
	EXPECT_EQ(FormatCountryNameList({Tag("FRA")}), "Frankmark");
	EXPECT_EQ(FormatCountryNameList({Tag("FRA"), Tag("GBR")}), "Frankmark and Brennish Crown");
	EXPECT_EQ(FormatCountryNameList({Tag("FRA"), Tag("GBR"), Tag("VEN")}), "Frankmark ,Brennish Crown and Venmark");
	EXPECT_EQ(FormatCountryNameList({}), "");
}
