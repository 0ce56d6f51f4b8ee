#include "EconomyTestSupport.h"

#include "military/Army.h"
#include "military/Leader.h"
#include "rules/LeaderDatabase.h"

#include <algorithm>
#include <array>
#include <climits>

namespace
{
class CountryRulerTest : public CEconomyTest
{
protected:
	// A ruler of the country with the name and the skills.
	static std::unique_ptr<CMonarch> Ruler(const char* country, const char* name, int adm, int mil, int dip)
	{
		auto monarch = std::make_unique<CMonarch>(Tag(country));
		monarch->SetName(name);
		monarch->SetSkills(dip, mil, adm);
		monarch->AssignNextId();
		return monarch;
	}

	static void ReadBlock(CCountry& country, const std::string& text)
	{
		auto reader = ReaderOver(text + "\n}");
		country.Read(*reader);
	}
};
}

// Each skill, DIP, ADM and MIL in that order, is the bonus + 3 + the next synchronised draw modulo 6, within 3 to 9.
TEST_F(CountryRulerTest, DrawnSkillsFollowTheSynchronisedStreamWithinThreeAndNine)
{
	CMonarch monarch(Tag("FRA"));
	for (int bonus : {-4, 0, 1, 4})
	{
		for (int ruler = 0; ruler < 200; ++ruler)
		{
			const std::uint32_t draws = GetSynchedRandomDrawCount();
			std::array<int, 3> expected{};
			for (int& skill : expected)
				skill = std::clamp(bonus + 3 + GetSynchedRandom() % 6, CMonarch::MIN_SKILL, CMonarch::MAX_SKILL);
			SetSynchedRandomDrawCount(draws);
			RestoreSynchedRandom();
			monarch.Randomise("Regent", bonus);
			ASSERT_EQ((std::array<int, 3>{monarch.GetDIP(), monarch.GetADM(), monarch.GetMIL()}), expected) << bonus;
			ASSERT_EQ(GetSynchedRandomDrawCount(), draws + 3);
		}
	}
	// Bonuses at the ends of the range neither wrap round nor leave the bounds.
	monarch.Randomise("Sage", INT_MAX);
	EXPECT_EQ(monarch.GetADM() + monarch.GetDIP() + monarch.GetMIL(), 3 * CMonarch::MAX_SKILL);
	monarch.Randomise("Fool", INT_MIN);
	EXPECT_EQ(monarch.GetADM() + monarch.GetDIP() + monarch.GetMIL(), 3 * CMonarch::MIN_SKILL);
	EXPECT_EQ(monarch.GetName(), "Fool");
}

TEST_F(CountryRulerTest, ThePlayerHearsAVerdictOnTheNewRulersSkills)
{
	struct
	{
		int adm, mil, dip;
		const char* verdict;
	} cases[] = {
		{3, 3, 3, "Inferior"},
		{3, 3, 4, "Average"},
		{5, 5, 5, "Average"},
		{6, 6, 6, "Superior Henri"},
		// Military comes first on a tie.
		{6, 6, 5, "Soldier Henri"},
		{6, 5, 5, "Steward Henri"},
		{6, 4, 6, "Steward Henri"},
		{5, 5, 6, "Envoy Henri"},
	};
	for (const auto& c : cases)
	{
		Country("FRA").SetMonarch(Ruler("FRA", "Henri", c.adm, c.mil, c.dip));
		EXPECT_EQ(LastParameter("STAT"), c.verdict) << c.adm << c.mil << c.dip;
	}
}

TEST_F(CountryRulerTest, TheOldRulerRetiresAndTheNewOneIsAnnounced)
{
	CCountry& france = Country("FRA");
	ReadBlock(france, "convert = yes");
	france.SetMonarchValue(Ruler("FRA", "Louis", 4, 4, 4), false);
	EXPECT_TRUE(france.HasConvertFlag());
	const std::uint32_t nextId = CMonarch::GetNextId();

	// Without a ruler given, one is drawn.
	france.SetMonarch(nullptr);
	const CMonarch& regent = france.GetMonarch();
	EXPECT_EQ(regent.GetName(), "Regent");
	EXPECT_EQ(regent.GetPair(), CIdPair(CMonarch::ID_TYPE, nextId));
	EXPECT_FALSE(france.HasConvertFlag());
	ASSERT_EQ(france.GetPreviousMonarchs().size(), 1u);
	EXPECT_EQ(france.GetPreviousMonarchs()[0]->GetName(), "Louis");
	EXPECT_EQ(m_Recorder.Types(), std::vector<std::string>{"NEWMON"});
	EXPECT_EQ(LastParameter("MONARCHNAME"), "Regent");
	EXPECT_EQ(LastParameter("TITLE"), "King");
	EXPECT_EQ(LastParameter("RISE"), "inherits");
	EXPECT_EQ(LastParameter("ACTION"), "is crowned");
	EXPECT_EQ(LastParameter("MOURN"), "Farewell Louis.");
	EXPECT_EQ(LastParameter("ADM"), std::to_string(regent.GetADM()));

	// A republic's new head of state is elected and not mourned; another country's news carries no skills.
	CCountry& venmark = Country("VEN");
	venmark.SetMonarch(Ruler("VEN", "Pietro", 9, 9, 9));
	EXPECT_EQ(m_Recorder.Types().back(), "NEWMONOTHER");
	EXPECT_EQ(LastParameter("RISE"), "is elected");
	EXPECT_EQ(LastParameter("MOURN"), "");
	EXPECT_EQ(LastParameter("ADM"), "");
	// The placeholder never retires.
	EXPECT_TRUE(venmark.GetPreviousMonarchs().empty());
}

// A ruler freed while the country's modifier still counted it leaves the sum rather than a dangling source.
TEST_F(CountryRulerTest, ARulerLeavesTheSumWhenItGoes)
{
	CCountry& france = Country("FRA");
	france.SetMonarchValue(Ruler("FRA", "Louis", 3, 6, 3), false);
	france.UpdateModifiers();
	EXPECT_EQ(france.GetModifier().GetValue(MODIFIER_LAND_MORALE), CFixedPoint::FromRaw(1300));
	france.SetMonarch(Ruler("FRA", "Henri", 3, 3, 3));
	france.ClearPreviousMonarchs();
	EXPECT_EQ(france.GetModifier().GetValue(MODIFIER_LAND_MORALE), CFixedPoint(1));
	EXPECT_EQ(france.GetLandMoraleText(), "base_values: \xA7G+1.00\xA7!\xA7W");

	// A ruler of an id already among the previous ones is not listed twice.
	auto louis = Ruler("FRA", "Louis", 3, 3, 3);
	const CIdPair id = louis->GetPair();
	france.AddPreviousMonarch(std::move(louis));
	auto again = std::make_unique<CMonarch>(Tag("FRA"));
	auto reader = ReaderOver("id = { id = " + std::to_string(id.id) + " type = 37 }\n}");
	again->Read(*reader);
	france.AddPreviousMonarch(std::move(again));
	EXPECT_EQ(france.GetPreviousMonarchs().size(), 1u);
}

// Venmark's terms last four years of 8760 hours.
TEST_F(CountryRulerTest, ElectionsComeWhenTheTermIsOver)
{
	Own("VEN", 5);
	CCountry& venmark = Country("VEN");
	ReadBlock(venmark, "last_election = \"1500.1.1\"");
	const std::int32_t due = CDate::FromString("1500.1.1").GetHours() + 4 * CDate::HOURS_PER_YEAR;
	m_State->SetDate(CDate(due - 1));
	venmark.HoldElection();
	EXPECT_EQ(venmark.GetLastElection(), CDate::FromString("1500.1.1"));
	m_State->SetDate(CDate(due));
	venmark.HoldElection();
	EXPECT_EQ(venmark.GetLastElection(), CDate(due));

	// A game that starts long after the last election holds one at once.
	ReadBlock(venmark, "last_election = \"1500.1.1\"");
	SetDate("1700.1.1");
	venmark.HoldElection();
	EXPECT_EQ(venmark.GetLastElection(), CDate::FromString("1700.1.1"));

	// Kings serve for life; a country without land elects nobody.
	Own("FRA", 1);
	Country("FRA").HoldElection();
	EXPECT_EQ(Country("FRA").GetLastElection(), CDate::InitNull());
	venmark.RemoveOwnedProvince(5);
	SetDate("1750.1.1");
	venmark.HoldElection();
	EXPECT_EQ(venmark.GetLastElection(), CDate::FromString("1700.1.1"));
}

TEST_F(CountryRulerTest, ALeaderJoinsOnceAndOnlyThePlayerHearsOfIt)
{
	CLeader ney;
	ney.SetName("Ney");
	CLeader murat;
	CLeader davout;
	CLeader nelson;
	CCountry& france = Country("FRA");
	france.AddLeader(&ney, false, true);
	france.AddLeader(&ney, false, true);
	EXPECT_EQ(ney.GetCountry(), Tag("FRA"));
	EXPECT_EQ(france.GetLeaders().size(), 1u);
	EXPECT_EQ(m_Recorder.Types(), std::vector<std::string>{"LEADER_ARRIVED"});
	EXPECT_EQ(LastParameter("LEADERNAME"), "Ney");

	// From the history, unannounced, or for another country: no news.
	france.AddLeader(&murat, true, true);
	france.AddLeader(&davout, false, false);
	Country("GBR").AddLeader(&nelson, false, true);
	m_State->SetGameRunning(false);
	CLeader berthier;
	france.AddLeader(&berthier, false, true);
	EXPECT_EQ(m_Recorder.messages.size(), 1u);
	EXPECT_EQ(france.GetLeaders().size(), 4u);
	france.RemoveLeader(&murat);
	EXPECT_EQ(france.GetLeaders().size(), 3u);
}

TEST_F(CountryRulerTest, ACapitalMustBeAProvinceOfTheGame)
{
	CCountry& france = Country("FRA");
	const int cases[][2] = {{3, 3}, {PROVINCE_COUNT - 1, PROVINCE_COUNT - 1}, {PROVINCE_COUNT, 0}, {-1, 0}};
	for (const auto& c : cases)
	{
		france.SetCapital(c[0]);
		EXPECT_EQ(france.GetCapital(), c[1]) << c[0];
	}
}

// A culture is accepted once, and only a real one; the primary culture falls back to none.
TEST_F(CountryRulerTest, CulturesAreAcceptedOnceAndTheCountryMayHaveNone)
{
	CCountry& france = Country("FRA");
	france.SetPrimaryCulture(Culture("frankish"));
	EXPECT_EQ(france.GetPrimaryCulture(), Culture("frankish"));
	france.AddAcceptedCulture(Culture("brennish"));
	france.AddAcceptedCulture(Culture("brennish"));
	france.AddAcceptedCulture(nullptr);
	france.AddAcceptedCulture(CultureDatabase::GetNoCulture());
	france.AddAcceptedCulture(Culture("valdorian"));
	EXPECT_EQ(france.GetAcceptedCultures(), (std::vector<const CCulture*>{Culture("brennish"), Culture("valdorian")}));
	const std::string written = WrittenMembers(france);
	ASSERT_NE(written.find("accepted_culture=brennish"), std::string::npos) << written;
	EXPECT_EQ(written.find("accepted_culture=brennish"), written.rfind("accepted_culture=brennish"));

	france.RemoveAcceptedCulture(Culture("brennish"));
	france.RemoveAcceptedCulture(Culture("frankish"));
	EXPECT_EQ(france.GetAcceptedCultures(), std::vector<const CCulture*>{Culture("valdorian")});
	EXPECT_FALSE(france.IsAcceptedCulture(Culture("brennish")));
	france.SetPrimaryCulture(nullptr);
	EXPECT_EQ(france.GetPrimaryCulture(), CultureDatabase::GetNoCulture());
}

TEST_F(CountryRulerTest, LoansAndRulersRoundTripThroughTheCountryBlock)
{
	CCountry& france = Country("FRA");
	france.AddLoan(std::make_unique<CLoan>(Tag("---"), CIdPair(4713, 40), CFixedPoint(5), 1200, 60, true));
	france.AddLoan(std::make_unique<CLoan>(Tag("GBR"), CIdPair(4713, 41), CFixedPoint(6), 300, 12, true));
	france.IncrementCancelledLoans();
	france.SetLoanSize(9);
	france.SetMonarchValue(Ruler("FRA", "Louis", 4, 7, 5), false);
	france.SetMonarch(Ruler("FRA", "Henri", 8, 3, 6));
	const std::string written = WrittenMembers(france);
	EXPECT_NE(written.find("previous_monarch"), std::string::npos);
	EXPECT_NE(written.find("lender=\"GBR\""), std::string::npos);

	france.Reset();
	EXPECT_TRUE(france.GetLoans().empty());
	ReadBlock(france, written);
	EXPECT_EQ(WrittenMembers(france), written);
	ASSERT_EQ(france.GetLoans().size(), 2u);
	EXPECT_EQ(france.GetLoans()[1]->GetInterest(), CFixedPoint(6));
	EXPECT_EQ(france.GetMonarch().GetName(), "Henri");
	EXPECT_EQ(france.GetMonarch().GetADM(), 8);
	EXPECT_EQ(france.GetPreviousMonarchs().size(), 1u);
}

// A ruler who leads as a general is written with its leader, which the country's own list then leaves out; read
// back, the leader serves the country again. Stepping down takes the leader from its army and out of service.
TEST_F(CountryRulerTest, ARulerLeadsAsAGeneralUntilItStepsDown)
{
	CLeaderDatabase& leaders = *CLeaderDatabase::GetInstance();
	auto made = [&leaders](const char* name) {
		auto leader = std::make_unique<CLeader>();
		leader->SetName(name);
		leader->AssignNewId();
		return leaders.AddLeader(std::move(leader));
	};
	CCountry& france = Country("FRA");
	auto louis = Ruler("FRA", "Louis", 4, 7, 5);
	louis->SetLeader(made("LOUIS_GENERAL"));
	france.AddLeader(louis->GetLeader(), false, false);
	france.AddLeader(made("NEY"), false, false);
	france.SetMonarchValue(std::move(louis), false);
	const std::string written = WrittenMembers(france);
	EXPECT_EQ(written.find("LOUIS_GENERAL"), written.rfind("LOUIS_GENERAL"));
	EXPECT_LT(written.find("monarch="), written.find("LOUIS_GENERAL"));

	france.Reset();
	ReadBlock(france, written);
	EXPECT_EQ(WrittenMembers(france), written);
	CLeader* general = france.GetMonarch().GetLeader();
	ASSERT_NE(general, nullptr);
	EXPECT_EQ(general->GetNameKey(), "LOUIS_GENERAL");
	auto serves = [&france](const CLeader* leader) {
		return std::find(france.GetLeaders().begin(), france.GetLeaders().end(), leader) != france.GetLeaders().end();
	};
	EXPECT_TRUE(serves(general));
	EXPECT_EQ(france.GetLeaders().size(), 2u);
	{
		CArmy army;
		army.SetCountry(Tag("FRA"));
		ASSERT_TRUE(army.SetFlankLeader(CUnit::SLOT_COMMANDER, general));
		france.SetMonarch(Ruler("FRA", "Henri", 8, 3, 6));
		EXPECT_EQ(general->GetUnit(), nullptr);
	}
	EXPECT_FALSE(serves(general));
	EXPECT_EQ(france.GetLeaders().size(), 1u);
	EXPECT_EQ(france.GetPreviousMonarchs().back()->GetLeader(), general);
	// Leaders deleted with the database leave no ruler pointing at them.
	leaders.Clear();
	EXPECT_EQ(france.GetPreviousMonarchs().back()->GetLeader(), nullptr);
	CLeaderDatabase::DestroyInstance();
}
