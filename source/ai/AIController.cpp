/*
 * Runs the computer player's day for one country and hands its decisions to the session. Update
 * does the thinking: it sets the King's budget, ticks the King's tree and, on one day a month,
 * hands out leaders and picks an idea. The commands made there wait in the outbox, and PostOutbox
 * later gives new units and loans their ids and posts everything in order. Both halves use the
 * outbox and the pool of unit ids without a lock, so they must not run at once for the same
 * controller.
 */
#include "ai/AIController.h"

#include "ai/AIKing.h"
#include "ai/CountryAI.h"
#include "core/SynchedRandom.h"
#include "country/BuildUnitCommand.h"
#include "country/ChangeIdeaCommand.h"
#include "country/Country.h"
#include "country/Idea.h"
#include "country/IdeaGroup.h"
#include "country/Loan.h"
#include "country/PayLoanCommand.h"
#include "country/TakeBankLoanCommand.h"
#include "diplomacy/DiplomaticRequests.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "map/Province.h"
#include "military/AssignLeaderCommand.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "network/Command.h"
#include "script/IdRegistry.h"
#include "network/Session.h"

#include <algorithm>

std::atomic<bool> CAIController::s_YesMen{false};

namespace
{
// A flank without a real leader that the free leaders could take, by how much it matters.
struct SLeaderlessFlank
{
	CUnit* unit;
	int flank;
	// The flank's size, doubled for the centre; the commander's slot adds half the unit's
	// sub-units.
	float weight;
};

// A positive wish below this is raised to it before the reserve is cut; a wish of 0 or less
// reserves nothing.
constexpr int MONEY_WISH_FLOOR = 500;
}

CAIController::CAIController(const CCountryTag& country)
	: m_Country(country)
	, m_King(std::make_unique<CAIKing>(country))
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	const int32_t hours = state != nullptr ? state->GetDate().GetHours() : 0;
	// The index keeps countries of one game on different sequences; the same seed, country and
	// hour give the same draws again.
	m_Random.Seed(GetSynchedRandomSeed() ^ (country.GetIndex() * 7919) ^ hours);
}

// Defined here because the header only forward-declares the agent and command types, which
// unique_ptr must see complete to delete.
CAIController::~CAIController() = default;

void CAIController::Start()
{
	if (m_King == nullptr)
		return;
	m_King->NewDynamicId();
	m_King->Activate();
}

CAIKing* CAIController::GetCountryKing() const
{
	return dynamic_cast<CAIKing*>(m_King.get());
}

// Shifts a negative remainder up: a draw of -7 with count 5 leaves -2 and gives 3. A count of 0 or
// less returns 0 without using up a draw.
int CAIController::RandomBelow(int count)
{
	if (count <= 0)
		return 0;
	const int value = Random() % count;
	return value < 0 ? value + count : value;
}

// Spreads the countries over the month by index: in a month of 30 days index 45 has its turn on
// day 15.
bool CAIController::IsPlanningDay(int day, int daysInMonth, int index)
{
	return daysInMonth > 0 && day == index % daysInMonth;
}

std::string CAIController::ToggleYesMen()
{
	const bool on = !s_YesMen;
	s_YesMen = on;
	return on ? "AI now always responds favorably" : "AI now uses normal responses.";
}

void CAIController::Update()
{
	CCountry* country = m_Country.GetCountry();
	if (country == nullptr || country->GetNumOwnedProvinces() == 0 || m_Country.IsRebel())
		return;
	RefreshAIDestinations(*country);
	const CDate& date = CGameState::GetInstance()->GetDate();
	// Money comes before the King's tick, so that the tree thinks with today's reserved and
	// spendable sums.
	ManageMoney(*country);
	if (m_King != nullptr)
		m_King->Tick();
	if (IsPlanningDay(date.GetDay(), date.GetDaysInMonth(), m_Country.GetIndex()))
	{
		AssignLeaders(*country);
		ChooseIdea(*country);
	}
}

void CAIController::RefreshAIDestinations(CCountry& country)
{
	for (CUnit* unit : country.GetUnits())
	{
		const CProvince* destination = unit->GetDestination();
		// A unit at rest gets 0, so yesterday's destination does not linger.
		unit->SetAIDestination(destination != nullptr ? destination->GetId() : 0);
	}
}

// Splits the treasury into a reserve and a spendable part, then borrows or repays at most one
// loan. With a treasury of 1000 and a wish of 300 the wish becomes 500, 450 is reserved and 550
// may be spent; with 200 in the treasury 180 is reserved. Repaying needs more than 25 times the
// loan amount to spend.
void CAIController::ManageMoney(CCountry& country)
{
	CAIKing* king = GetCountryKing();
	if (king == nullptr)
		return;
	const float treasury = country.GetTreasury().ToFloat();
	const int treasuryWish = king->GetTreasuryWish();
	const float wish = static_cast<float>(std::max(treasuryWish, MONEY_WISH_FLOOR));
	// A country at war that has lost some of its heartland, or holds one province only, spends all it has.
	const bool spendsFreely = treasuryWish <= 0 ||
		(country.IsAtWar() && (country.GetHeartlandLoss() > CFixedPoint() || country.GetNumOwnedProvinces() == 1));
	const float reserved = spendsFreely ? 0.0f : std::min(wish, treasury) * 0.9f;
	const float spendable = std::max(treasury - reserved, 0.0f);
	king->SetReservedMoney(reserved);
	king->SetSpendableMoney(spendable);

	const CLedger& ledger = country.GetLedger();
	const float balance = (ledger.GetLastMonthIncome()[INCOME_TOTAL] - ledger.GetLastMonthExpense()[EXPENSE_TOTAL]).ToFloat() +
						  ledger.GetThisYearExpense()[EXPENSE_PEACE].ToFloat();
	const float loanAmount = static_cast<float>(country.GetLoanAmount());
	// With a treasury below 0 the spendable part is 0, so this comes down to a negative balance:
	// debt alone does not lead to a loan.
	bool borrow = spendable < -12.0f * balance && treasury < 0.0f;
	// In war a small army is reason enough: with 3 cities, fewer than 8 regiments and less than
	// half a loan in the treasury.
	if (country.IsAtWar() && country.GetNumRegiments() < CFixedPoint(2 + 2 * country.GetNumCities()) &&
		treasury < static_cast<float>(country.GetLoanAmount() / 2))
		borrow = true;
	// Before any month has closed there is no income to weigh a loan's interest against: the computer waits for it.
	if (borrow && country.HasClosedMonth())
	{
		const CFixedPoint income = country.GetEstimatedMonthlyIncome();
		// The first test also keeps the division off an income of 0. With an income of 20 a month,
		// this year's interest must stay below 5.
		const bool interestBearable = income <= CFixedPoint() ||
			ledger.GetThisYearExpense()[EXPENSE_INTEREST].ToFloat() / income.ToFloat() < 0.25f;
		// The loan goes out without an id, as this runs on a worker thread; AssignOutboxIds fills
		// it in.
		if (country.CanTakeLoan() && interestBearable)
			AddToOutbox(new CTakeBankLoanCommand(m_Country, CTakeBankLoanCommand::SLaterId()));
	}
	else if (!country.GetLoans().empty() && spendable > 25.0f * loanAmount)
		AddToOutbox(new CPayLoanCommand(m_Country, country.GetLoans().front().get()));
}

// Greedy: the weightiest flank picks first and takes the most skilled free leader able to command
// its unit.
void CAIController::AssignLeaders(CCountry& country)
{
	std::vector<SLeaderlessFlank> flanks;
	for (CUnit* unit : country.GetUnits())
	{
		if (unit->IsInCombat())
			continue;
		for (int flank = 0; flank < CUnit::NUM_FLANKS; ++flank)
		{
			const CLeader* leader = unit->GetFlankLeader(flank);
			const int size = unit->GetFlankSize(flank);
			if ((leader != nullptr && leader->IsReal()) || size == 0)
				continue;
			// A centre of 8 weighs 16 and so goes before a side flank of 10.
			float weight = static_cast<float>(size);
			if (flank == CUnit::FLANK_CENTRE)
				weight *= 2.0f;
			if (flank == CUnit::SLOT_COMMANDER)
				weight += 0.5f * static_cast<float>(unit->GetNumSubUnits());
			flanks.push_back({unit, flank, weight});
		}
	}
	std::vector<CLeader*> free;
	for (CLeader* leader : country.GetLeaders())
	{
		if (leader != nullptr && leader->IsReal() && leader->GetUnit() == nullptr)
			free.push_back(leader);
	}
	if (flanks.empty() || free.empty())
		return;
	// The stable sort leaves equal weights in unit and flank order, so the outcome repeats.
	std::stable_sort(flanks.begin(), flanks.end(),
		[](const SLeaderlessFlank& a, const SLeaderlessFlank& b) { return a.weight > b.weight; });
	for (const SLeaderlessFlank& flank : flanks)
	{
		auto best = free.end();
		for (auto leader = free.begin(); leader != free.end(); ++leader)
		{
			if (!(*leader)->CanCommand(*flank.unit) || !((*leader)->GetTotalSkill() > CFixedPoint()))
				continue;
			if (best == free.end() || (*leader)->GetTotalSkill() > (*best)->GetTotalSkill())
				best = leader;
		}
		if (best == free.end())
			continue;
		AddToOutbox(new CAssignLeaderCommand(*flank.unit, flank.flank, *best));
		// The command has only been queued and the leader still looks free, so he must leave the
		// list or the next flank would take him too.
		free.erase(best);
	}
}

// Each group offers its next idea, the one at index level; a finished group is skipped. A chance
// of 1 at level 2 with a spread of 3 scores 21, so deeper groups are favoured. An idea with chance
// 0 is never taken.
void CAIController::ChooseIdea(CCountry& country)
{
	if (country.GetIdeaPoints() < CFixedPoint(200))
		return;
	CScriptScope scope;
	scope.SetCountry(m_Country);
	scope.MakeRoot();
	const CIdea* best = nullptr;
	float bestScore = 0.0f;
	for (const auto& [group, level] : country.GetIdeaGroups())
	{
		if (group == nullptr || level < 0 || level >= group->GetIdeaCount())
			continue;
		const CIdea* idea = group->GetIdeas()[static_cast<std::size_t>(level)];
		const int spread = RandomBelow(10);
		const float score = idea->GetAIChance(scope).ToFloat() * static_cast<float>(spread + 10 + 4 * level);
		if (score > bestScore)
		{
			bestScore = score;
			best = idea;
		}
	}
	if (best != nullptr)
		AddToOutbox(new CChangeIdeaCommand(m_Country, best));
}

void CAIController::Shutdown()
{
	if (m_King != nullptr)
		m_King->Stop();
}

void CAIController::SetKing(std::unique_ptr<CAIAgent> king)
{
	m_King = std::move(king);
}

// Takes ownership of the command.
void CAIController::AddToOutbox(CCommand* command)
{
	m_Outbox.emplace_back(command);
}

void CAIController::AnswerDiplomaticRequests()
{
	CCountry* country = m_Country.GetCountry();
	const CGameState* state = CGameState::GetInstanceIfCreated();
	if (country == nullptr || state == nullptr || !state->IsAIControlled(m_Country.GetIndex()) ||
		country->GetNumOwnedProvinces() == 0 || m_Country.IsRebel())
		return;
	// The switch forces acceptance: it has no say in a game that other machines share.
	const CSession* session = state->GetIdler() != nullptr ? state->GetIdler()->GetSession() : nullptr;
	// Without a session the country does not count as alone, and the switch has no effect.
	const bool alone = session != nullptr && session->GetMachines().GetCount() <= 1;
	const int yesMenActor = s_YesMen && alone ? state->GetPlayerTag().GetIndex() : -1;
	NDiplomaticRequests::AnswerForComputer(*country, [this] { return Random(); }, m_Outbox, yesMenActor);
}

namespace
{
// Ids a controller keeps for the navies and armies it may create in one pass.
constexpr std::size_t UNIT_ID_POOL = 4;
// At most this many more after a pass that ran short.
constexpr int UNIT_ID_EXTRA = 28;
}

bool CAIController::TakeUnitId(CIdPair& id)
{
	if (m_UnitIds.empty())
	{
		// Counted so that RefillUnitIds makes a larger pool for the next pass.
		++m_UnitIdsMissed;
		return false;
	}
	id = m_UnitIds.front();
	m_UnitIds.erase(m_UnitIds.begin());
	return true;
}

void CAIController::AssignOutboxIds()
{
	for (std::unique_ptr<CCommand>& command : m_Outbox)
	{
		// New units take their ids here, on the main thread: ids of this machine, which the command carries to all.
		if (auto* build = dynamic_cast<CBuildUnitCommand*>(command.get()))
			build->AssignIds();
		else if (auto* loan = dynamic_cast<CTakeBankLoanCommand*>(command.get()))
			loan->AssignId();
	}
}

void CAIController::PostOutbox(CSession& session)
{
	// New units and loans take their ids here, on the main thread and in controller order, so every run agrees on
	// them.
	AssignOutboxIds();
	for (std::unique_ptr<CCommand>& command : m_Outbox)
	{
		// The session drops a command that does not fit the game when it is posted: such a refusal is kept here.
		command->SetSenderMachine(session.GetOwnMachineId());
		if (!command->IsValid())
			m_RefusedCommands.push_back(command->GetType());
		// Ownership passes to the session, so validity and type must be read before this; the
		// empty pointers left behind are cleared after the loop.
		session.PostCommand(command.release());
	}
	m_Outbox.clear();
	RefillUnitIds();
}

// Unlike PostOutbox this assigns no ids: a unit or loan command must already carry them.
void CAIController::PostNow(CSession& session, CCommand* command)
{
	command->SetSenderMachine(session.GetOwnMachineId());
	if (!command->IsValid())
		m_RefusedCommands.push_back(command->GetType());
	session.PostCommand(command);
}

// After 5 misses the pool is filled to 9, after 50 to 32. Ids left over stay in the pool and count
// towards the total.
void CAIController::RefillUnitIds()
{
	// A pass that ran short gets what it missed next time, within reason.
	const std::size_t wanted = UNIT_ID_POOL + static_cast<std::size_t>(std::min(m_UnitIdsMissed, UNIT_ID_EXTRA));
	m_UnitIdsMissed = 0;
	while (m_UnitIds.size() < wanted)
	{
		CIdPair id;
		MakeDynamicId(id);
		m_UnitIds.push_back(id);
	}
}
