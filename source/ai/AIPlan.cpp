/*
 * Gives plans their shared state: the owning agent, the root of the chain, a start date and a
 * small table of open requests. SetParent fixes the root, and OutranksPlan compares plans through
 * their roots, so a sub-plan competes with the priority of the plan at the top. Activate and
 * Finish add their own step and then hand over to CAIAgent. A failing child is released and takes
 * an active plan down with it.
 */
#include "ai/AIPlan.h"

#include "gamestate/GameState.h"
#include "military/Unit.h"

namespace
{
// The names of the plan types, by type number.
constexpr const char* PLAN_NAMES[CAIPlan::NUM_PLAN_TYPES] = {"_CAI_PLAN_GATHERARMIES_", "_CAI_PLAN_GATHERFLEETS_",
	"_CAI_PLAN_LANDATTACK_", "_CAI_PLAN_NAVALATTACK_", "_CAI_PLAN_MOVEARMY_", "_CAI_PLAN_MOVEFLEET_",
	"_CAI_PLAN_TRANSPORT_", "_CAI_PLAN_BUILDARMY_", "_CAI_PLAN_BUILDFLEET_", "_CAI_PLAN_LANDCOMBAT_",
	"_CAI_PLAN_NAVALCOMBAT_", "_CAI_PLAN_CONQUER_", "_CAI_PLAN_DEFEND_", "_CAI_PLAN_NAVALDEFEND_",
	"_CAI_PLAN_BREAKBLOCKADE_", "_CAI_PLAN_BLOCKADE_", "_CAI_PLAN_NAVAL_PATROL_", "_CAI_PLAN_INVASION_",
	"_CAI_PLAN_GARRISON_", "_CAI_PLAN_BOOST_TRADE_", "_CAI_PLAN_BOOST_PRODUCTION_", "_CAI_PLAN_BOOST_LANDTECH_",
	"_CAI_PLAN_BOOST_NAVALTECH_", "_CAI_PLAN_SEND_TRADER_", "_CAI_PLAN_BUILD_MANUFACTORY_", "_CAI_PLAN_DECLARE_WAR_",
	"_CAI_PLAN_OFFER_VASSALIZATION_", "_CAI_PLAN_CANCEL_VASSALIZATION_", "_CAI_PLAN_OFFER_ANNEXATION_",
	"_CAI_PLAN_REFUSE_TRADE_", "_CAI_PLAN_ALLOW_TRADE_", "_CAI_PLAN_ASK_FOR_LOAN_", "_CAI_PLAN_ASK_REFUSE_TRADE_",
	"_CAI_PLAN_ASK_OFFER_PEACE_", "_CAI_PLAN_ASK_LEAVE_NATION_", "_CAI_PLAN_ASK_DECLARE_WAR_",
	"_CAI_PLAN_INVITE_ALLIANCE_", "_CAI_PLAN_JOIN_ALLIANCE_", "_CAI_PLAN_LEAVE_ALLIANCE_", "_CAI_PLAN_BAN_ALLIANCE_",
	"_CAI_PLAN_ASK_LEAVE_AREA_", "_CAI_PLAN_ASK_HOLD_AREA_", "_CAI_PLAN_SEND_ECONOMIC_AID_", "_CAI_PLAN_OFFER_PEACE_",
	"_CAI_PLAN_ALLY_AGAINST_", "_CAI_PLAN_GENOCIDE_", "_CAI_PLAN_BUILD_BAILIFF_", "_CAI_PLAN_BUILD_CITYRIGHTS_",
	"_CAI_PLAN_BUILD_COURTHOUSE_", "_CAI_PLAN_BUILD_FORTRESS_", "_CAI_PLAN_BUILD_BARRACK_", "_CAI_PLAN_BUILD_SHIPYARD_",
	"_CAI_PLAN_INSULT_", "_CAI_PLAN_OFFER_AGREEMENT_", "_CAI_PLAN_CANCEL_AGREEMENT_", "_CAI_PLAN_MILITARY_ACCESS_",
	"_CAI_PLAN_REVOKE_ACCESS_", "_CAI_PLAN_CANCEL_ACCESS_", "_CAI_PLAN_GUARANTEE_", "_CAI_PLAN_AIR_IDLE_",
	"_CAI_PLAN_AIR_PEACETIME_REBASE_", "_CAI_PLAN_AIR_REORGANIZE_", "_CAI_PLAN_AIR_AIR_SUPREMACY_",
	"_CAI_PLAN_AIR_INTERDICTION_", "_CAI_PLAN_AIR_GROUND_ATTACK_", "_CAI_PLAN_AIR_LOGISTICAL_STRIKE_",
	"_CAI_PLAN_AIR_RUNWAY_CRATERING_", "_CAI_PLAN_AIR_STRATEGIC_STRIKE_", "_CAI_PLAN_AIR_NUKE_STRIKE_",
	"_CAI_PLAN_AIR_INSTALLATION_STRIKE_", "_CAI_PLAN_AIR_NAVAL_STRIKE_", "_CAI_PLAN_AIR_PORT_STRIKE_",
	"_CAI_PLAN_AIR_AIRBORNE_ASSULT_", "_CAI_PLAN_AIR_AIR_SUPPLY_", "_CAI_TRADE_RIVAL_", "_CAI_PLAN_BIG_ARMY_"};

constexpr const char* UNDEFINED_PLAN = "_CAI_PLAN_UNDEFINED_";
}

// The owner must not be null, because its country tag is read here. Until SetParent runs, the plan
// is its own root.
CAIPlan::CAIPlan(CAIAgent* owner) : CAIAgent(owner->GetCountryTag()), m_Owner(owner), m_Root(this)
{
}

const char* CAIPlan::GetPlanName(int type)
{
	return type >= 0 && type < NUM_PLAN_TYPES ? PLAN_NAMES[type] : UNDEFINED_PLAN;
}

std::string CAIPlan::GetName() const
{
	return GetPlanName(GetType());
}

int CAIPlan::OutranksPlan(const CAIPlan& other) const
{
	// The comparison is strict, so two plans with equal root priorities do not outrank each other,
	// nor do two plans under one root.
	return m_Root->m_Priority > other.m_Root->m_Priority ? 1 : 0;
}

void CAIPlan::SetParent(CAIAgent* parent)
{
	// The root is copied at the moment of linking. Plans already hanging below this one keep the
	// root they had, so a chain has to be linked from the top down.
	m_Root = parent != nullptr && parent->IsPlan() ? parent->AsPlan()->GetRoot() : this;
	CAIAgent::SetParent(parent);
}

void CAIPlan::Activate()
{
	m_StartDate = CGameState::GetInstance()->GetDate();
	CAIAgent::Activate();
}

void CAIPlan::Finish()
{
	if (m_Owner != nullptr)
		m_Owner->RemovePlan(this);
	CAIAgent::Finish();
}

CUnit* CAIPlan::FilterUnit(CUnit* unit)
{
	return unit->IsArmy() ? FilterArmy(unit) : FilterNavy(unit);
}

void CAIPlan::OnChildFailed(CAIAgent* child)
{
	// The child is let go even when the plan is no longer active; the active test then keeps an
	// ended plan from failing again.
	ReleaseChild(child);
	if (IsActive())
		Fail();
}

CAIRequest* CAIPlan::GetRequest(int kind) const
{
	return kind >= 0 && kind < NUM_REQUEST_KINDS ? m_Requests[kind] : nullptr;
}

void CAIPlan::SetRequest(int kind, CAIRequest* request)
{
	// A kind outside the table is ignored. Overwriting a slot frees nothing, since the plan only
	// borrows the pointer.
	if (kind >= 0 && kind < NUM_REQUEST_KINDS)
		m_Requests[kind] = request;
}
