// The computer player of a country: the days of its monthly chores, the King's money, and its answers to the
// diplomatic requests sent to its country.
#include "../../support/ScriptTestWorld.h"

#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "ai/CountryAI.h"
#include "country/Ledger.h"
#include "country/TakeBankLoanCommand.h"
#include "diplomacy/DiplomaticAction.h"
#include "diplomacy/War.h"
#include "map/Area.h"
#include "military/Army.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "gamestate/NullIdlerServices.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "script/IdRegistry.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>
#include <tbb/parallel_for.h>

#include <memory>
#include <vector>

namespace
{
// The answers the requests carried away, in order.
std::vector<int> g_Answers;

// A request with a fixed chance of acceptance.
class CTestRequest : public CDiplomaticAction
{
public:
	CTestRequest(const CCountryTag& actor, const CCountryTag& recipient, int chance, bool automatic)
		: CDiplomaticAction(actor, recipient, CDate())
		, m_Chance(chance)
		, m_Automatic(automatic)
	{
	}
	void Execute() override {}
	std::string GetTooltip() const override { return {}; }
	std::string GetDescription() const override { return {}; }
	bool CheckRules() const override { return true; }
	int GetType() const override { return 0; }
	std::unique_ptr<CDiplomaticAction> Clone() const override
	{
		g_Answers.push_back(GetAnswer());
		return std::make_unique<CTestRequest>(*this);
	}
	int GetAcceptance() const override { return m_Chance; }
	bool NeedsAnswer() const override { return true; }
	const char* GetNameKey() const override { return "TEST"; }
	bool IsAutoAccepted() const override { return m_Automatic; }

private:
	int m_Chance;
	bool m_Automatic;
};
}

class CAIControllerTest : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		g_Answers.clear();
		CGameState::GetInstance()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		CGameState::GetInstance()->SetDate(CDate::FromString("1700.1.1"));
		CGameState::GetInstance()->SetIdler(&m_Idler);
	}

	void TearDown() override
	{
		CAIController::SetYesMen(false);
		CGameState::GetInstance()->SetIdler(nullptr);
		CScriptTestWorld::TearDown();
	}

	void Ask(int recipient, int actor, int chance, bool automatic = false)
	{
		Country(recipient)->AddDiplomaticAction(std::make_unique<CTestRequest>(Tag(actor), Tag(recipient), chance, automatic));
	}

	CSession m_Session{CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL)};
	CNullIdlerServices m_Idler{&m_Session};
};

// Each country once a month, spread by its index: in a 28-day month the indices 28 to 30 plan on days 0 to 2.
TEST_F(CAIControllerTest, MonthlyChoresFallOnTheDayOfTheIndexInTheMonth)
{
	const struct
	{
		int day;
		int daysInMonth;
		int index;
		bool plans;
	} cases[] = {{30, 31, 30, true}, {30, 31, 61, true}, {29, 31, 30, false}, {0, 28, 28, true}, {1, 28, 29, true},
		{2, 28, 30, true}, {28, 31, 28, true}, {0, 30, 0, true}, {3, 30, 33, true}, {3, 31, 33, false}};
	for (const auto& c : cases)
		EXPECT_EQ(CAIController::IsPlanningDay(c.day, c.daysInMonth, c.index), c.plans)
			<< c.day << "/" << c.daysInMonth << " " << c.index;
}

// A treasury wish below 500 keeps 500 in reserve (nine tenths of it); a wish of 0 or less keeps nothing back.
TEST_F(CAIControllerTest, TheKingsMoneyFollowsTheTreasuryAndTheWish)
{
	const struct
	{
		int treasury;
		int wish;
		float reserved;
		float spendable;
	} cases[] = {{1000, 100, 450, 550}, {1000, 0, 0, 1000}, {1000, -50, 0, 1000}, {1000, 800, 720, 280},
		{300, 800, 270, 30}, {-100, 800, -90, 0}};
	for (const auto& c : cases)
	{
		CAIController controller(Tag(FRA));
		Country(FRA)->SetTreasury(CFixedPoint(c.treasury));
		CCountryAI& memory = Country(FRA)->GetCountryAI();
		memory.AddTreasuryWish(c.wish - memory.GetTreasuryWish());
		controller.ManageMoney(*Country(FRA));
		EXPECT_FLOAT_EQ(controller.GetCountryKing()->GetReservedMoney(), c.reserved) << c.treasury << " " << c.wish;
		EXPECT_FLOAT_EQ(controller.GetCountryKing()->GetSpendableMoney(), c.spendable) << c.treasury << " " << c.wish;
	}
}

// At war a country keeps its reserve while its heartland is whole, and spends everything once an enemy holds part
// of it.
TEST_F(CAIControllerTest, AtWarALostHeartlandSpendsTheReserve)
{
	Province(1)->SetCity(true, false);
	Province(2)->SetCity(true, false);
	BuildAllAreas();
	Country(FRA)->SetTreasury(CFixedPoint(1000));
	Country(FRA)->GetCountryAI().AddTreasuryWish(100);
	CWar war(Tag(FRA), Tag(OST));
	war.AddAttacker(Tag(FRA));
	war.AddDefender(Tag(OST));
	Country(FRA)->SetAtWar(true);
	CAIController controller(Tag(FRA));
	controller.ManageMoney(*Country(FRA));
	EXPECT_FLOAT_EQ(controller.GetCountryKing()->GetReservedMoney(), 450) << "the heartland whole";
	Province(2)->SetController(Tag(OST), CDate::InitNull(), false);
	ASSERT_GT(Country(FRA)->GetHeartlandLoss(), CFixedPoint());
	controller.ManageMoney(*Country(FRA));
	EXPECT_FLOAT_EQ(controller.GetCountryKing()->GetReservedMoney(), 0);
	EXPECT_FLOAT_EQ(controller.GetCountryKing()->GetSpendableMoney(), 1000);
	DestroyAllAreas();
}

// Chance 0 always declines, 100 always accepts, an automatic acceptance needs no chance; with the yes-men switch the
// player's requests are accepted whatever their chance.
TEST_F(CAIControllerTest, RequestsAreAnsweredByTheirChanceOrTheSwitch)
{
	CGameState::GetInstance()->SetPlayerTag(Tag(GBR));
	const struct
	{
		bool yesMen;
		int actor;
		int chance;
		bool automatic;
		int answer;
	} cases[] = {{false, GBR, 0, false, CDiplomaticAction::ANSWER_DECLINED},
		{false, GBR, 100, false, CDiplomaticAction::ANSWER_ACCEPTED},
		{false, GBR, 0, true, CDiplomaticAction::ANSWER_ACCEPTED},
		{true, GBR, 0, false, CDiplomaticAction::ANSWER_ACCEPTED},
		{true, VAL, 0, false, CDiplomaticAction::ANSWER_DECLINED}};
	CAIController controller(Tag(FRA));
	for (const auto& c : cases)
	{
		g_Answers.clear();
		CAIController::SetYesMen(c.yesMen);
		for (int i = 0; i < 5; ++i)
			Ask(FRA, c.actor, c.chance, c.automatic);
		controller.AnswerDiplomaticRequests();
		EXPECT_EQ(g_Answers, std::vector<int>(5, c.answer)) << c.yesMen << " " << c.chance << " " << c.automatic;
		EXPECT_TRUE(Country(FRA)->GetDiplomaticActions().empty());
	}
	EXPECT_EQ(controller.GetOutboxSize(), 25u);
	CAIController::SetYesMen(false);
	EXPECT_EQ(CAIController::ToggleYesMen(), "AI now always responds favorably");
	EXPECT_EQ(CAIController::ToggleYesMen(), "AI now uses normal responses.");
}

// Free generals go to the leaderless flanks of armies, the best to the largest (a centre weighs double); an admiral
// leads no army and a general without skill is never chosen.
TEST_F(CAIControllerTest, FreeLeadersGoToTheLargestLeaderlessFlanksBestFirst)
{
	const auto leader = [](const char* members) {
		auto made = std::make_unique<CLeader>();
		made->Read(*ReaderOver(std::string(members) + "\n}\n", "leaders/FRA.txt"));
		return made;
	};
	std::vector<std::unique_ptr<CLeader>> leaders;
	leaders.push_back(leader("type = land maneuver = 1 offensive = 1 defensive = 0"));
	leaders.push_back(leader("type = sea maneuver = 3 offensive = 3 defensive = 3"));
	leaders.push_back(leader("type = land maneuver = 2 offensive = 3 defensive = 1"));
	leaders.push_back(leader("type = land"));
	CArmy large;
	CArmy small;
	large.SetCountry(Tag(FRA));
	small.SetCountry(Tag(FRA));
	large.InsertSubUnits({new CSubUnit(), new CSubUnit(), new CSubUnit()}, CUnit::FLANK_CENTRE);
	small.InsertSubUnits({new CSubUnit()}, CUnit::FLANK_CENTRE);
	Country(FRA)->AddUnit(&small);
	Country(FRA)->AddUnit(&large);
	CAIController controller(Tag(FRA));
	controller.AssignLeaders(*Country(FRA));
	EXPECT_EQ(controller.GetOutboxSize(), 0u) << "no leader serves the country yet";
	for (const auto& serving : leaders)
		Country(FRA)->AddLeader(serving.get(), false, false);
	controller.AssignLeaders(*Country(FRA));
	EXPECT_EQ(controller.GetOutboxSize(), 2u) << "the two generals with skill";
	for (const auto& serving : leaders)
		Country(FRA)->RemoveLeader(serving.get());
	Country(FRA)->RemoveUnit(&small);
	Country(FRA)->RemoveUnit(&large);
}

// The rebels and a country without land leave their requests waiting.
TEST_F(CAIControllerTest, TheRebelsAndTheLandlessAnswerNothing)
{
	for (int country : {REB, NAR})
	{
		CAIController controller(Tag(country));
		Ask(country, FRA, 100);
		controller.AnswerDiplomaticRequests();
		controller.Update();
		EXPECT_EQ(Country(country)->GetDiplomaticActions().size(), 1u) << country;
		EXPECT_EQ(controller.GetOutboxSize(), 0u) << country;
	}
}

// A country in debt borrows once a month has closed; before that its income is only projected, a new loan's interest
// cannot be weighed against it, and the computer waits.
TEST_F(CAIControllerTest, TheComputerBorrowsOnlyOnceAMonthHasClosed)
{
	CCountry& country = *Country(FRA);
	country.SetTreasury(CFixedPoint(-100));
	country.GetLedger().AddExpense(EXPENSE_LAND_MAINTENANCE, CFixedPoint(50));
	country.GetLedger().MonthlyUpdate();
	for (const int estimate : {0, 10})
	{
		country.SetEstimatedMonthlyIncome(CFixedPoint(estimate));
		CAIController controller(Tag(FRA));
		controller.ManageMoney(country);
		EXPECT_EQ(controller.GetOutboxSize(), estimate == 0 ? 0u : 1u) << "estimate " << estimate;
	}
}

// Loans the computer takes draw their ids where the outboxes are posted, in controller order: the same ids on one
// thread or eight, and none while the workers run.
TEST_F(CAIControllerTest, LoanIdsFollowTheControllersOnAnyNumberOfThreads)
{
	auto borrow = [this](std::size_t threads) {
		const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
		InitIds(0, 1);
		std::vector<std::unique_ptr<CAIController>> controllers;
		for (int index : {FRA, GBR, VAL})
		{
			CCountry& country = *Country(index);
			country.SetTreasury(CFixedPoint(-100));
			country.GetLedger().AddExpense(EXPENSE_LAND_MAINTENANCE, CFixedPoint(50));
			country.GetLedger().MonthlyUpdate();
			// A month has closed: the computer borrows only against an estimate of its income.
			country.SetEstimatedMonthlyIncome(CFixedPoint(10));
			controllers.push_back(std::make_unique<CAIController>(Tag(index)));
		}
		tbb::parallel_for(std::size_t{0}, controllers.size(),
			[&controllers](std::size_t i) { controllers[i]->ManageMoney(*Country(controllers[i]->GetCountryTag().GetIndex())); });
		std::vector<CIdPair> ids;
		for (const auto& controller : controllers)
		{
			EXPECT_EQ(controller->GetOutboxSize(), 1u);
			const auto* loan = controller->GetOutboxSize() == 1
								   ? dynamic_cast<const CTakeBankLoanCommand*>(controller->GetOutbox().front().get())
								   : nullptr;
			if (loan == nullptr)
				continue;
			EXPECT_TRUE(loan->GetLoanId().IsNull()) << "no id is drawn on a worker";
			controller->AssignOutboxIds();
			ids.push_back(loan->GetLoanId());
		}
		ShutdownIds();
		return ids;
	};
	const std::vector<CIdPair> eight = borrow(8);
	ASSERT_EQ(eight.size(), 3u);
	EXPECT_LT(eight[0].id, eight[1].id);
	EXPECT_LT(eight[1].id, eight[2].id);
	EXPECT_EQ(borrow(1), eight);
}
