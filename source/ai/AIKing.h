// The computer player's leader of one country: the root of the country's tree of agents and plans. It holds the
// country's units and provinces for the AI, keeps the lists of enemies and war targets the other agents work from,
// brokers manpower, money, units and provinces between the plans, and offers the plans its services (unit
// commands, local force estimates).
#pragma once

#include "ai/AIAgent.h"
#include "ai/AIRequest.h"
#include "core/FixedPoint.h"
#include "core/List.h"
#include "military/UnitList.h"
#include "core/IdPair.h"

#include <cstddef>
#include <list>
#include <memory>
#include <utility>
#include <vector>

class CAIAdmiral;
class CAIBuildingAgent;
class CAIDiplomacyAgent;
class CAIPlanBuildArmy;
class CAIPlanDefend;
class CArea;
class CCountry;
class CSubUnit;

class CAIKing : public CAIAgent
{
public:
	// A country the diplomacy agent means to fight, with its score.
	struct SWarTarget
	{
		CCountryTag country;
		float score;
	};

	explicit CAIKing(const CCountryTag& country);
	// Withdraws the open requests, frees the finished objects and clears every claim that names it.
	~CAIKing() override;

	// Money in whole units: what plans may spend, and what is kept back unless a plan may draw on the reserve.
	float GetSpendableMoney() const { return m_SpendableMoney; }
	void SetSpendableMoney(float money) { m_SpendableMoney = money; }
	void SpendSpendableMoney(float money) { m_SpendableMoney -= money; }
	float GetReservedMoney() const { return m_ReservedMoney; }
	void SetReservedMoney(float money) { m_ReservedMoney = money; }
	void SpendReservedMoney(float money) { m_ReservedMoney -= money; }
	// The treasury wish of the country's memory less what building plans have spent from it since the memory was
	// last evaluated. The memory itself is game state every machine shares, so the host's AI never writes it.
	int GetTreasuryWish() const;
	void SpendTreasuryWish(int amount);

	// War targets: an index of "---" adds nothing; a listed index gets its score replaced and is appended again.
	void AddWarTarget(const CCountryTag& country, float score);
	bool IsWarTarget(int index) const;
	void RemoveWarTarget(int index);
	bool HasWarTargets() const { return !m_WarTargets.empty(); }
	const std::vector<SWarTarget>& GetWarTargets() const { return m_WarTargets; }
	const std::vector<CCountryTag>& GetEnemies() const { return m_Enemies; }
	const std::vector<CCountryTag>& GetPrimaryEnemies() const { return m_PrimaryEnemies; }
	const std::vector<CCountryTag>& GetThreateningNeighbours() const { return m_ThreateningNeighbours; }
	// The country the army-building plan wants help from; "---" when none.
	const CCountryTag& GetSupportCountry() const { return m_SupportCountry; }
	void SetCountryTag(const CCountryTag& country) { m_SupportCountry = country; }
	CAIBuildingAgent* GetBuildingAgent() const { return m_BuildingAgent; }
	CAIDiplomacyAgent* GetDiplomacyAgent() const { return m_DiplomacyAgent; }
	CAIPlanBuildArmy* GetBuildArmyPlan() const { return m_BuildArmyPlan; }
	CAIAdmiral* GetAdmiral() const { return m_Admiral; }

	// The tree
	void Tick() override;
	void Think() override;
	void Activate() override;
	void Stop() override;
	CAIAgent* GetOwner() const override { return const_cast<CAIKing*>(this); }
	CAIAgent* GetKing() const override { return const_cast<CAIKing*>(this); }
	bool IsKing() const override { return true; }
	std::string GetName() const override { return "King"; }
	void OnChildSucceeded(CAIAgent* child) override { ReleaseChild(child); }
	// A failed child leaves the children and, unless it finished itself, is deleted with the finished objects.
	void OnChildFailed(CAIAgent* child) override;
	void AddFinishedObject(CAIAgent* object) override;
	size_t GetNumFinishedObjects() const { return m_Finished.size(); }

	// Events
	void OnArmyMoved(CUnit* army) override { OnOwnArmyMoved(army); }
	void OnNavyMoved(CUnit* navy) override { OnOwnNavyMoved(navy); }
	void OnOwnArmyMoved(CUnit* army) override;
	void OnOwnNavyMoved(CUnit* navy) override;
	// A unit of the game was just made: the transfers waiting for it are posted at once (see PostTransfersInto).
	void OnArmyCreated(CUnit* army) override { PostTransfersInto(*army); }
	void OnNavyCreated(CUnit* navy) override { PostTransfersInto(*navy); }
	void OnProvinceOwnerChanged(const CCountryTag& previous, CProvince* province) override;
	void OnWarLeft(const CCountryTag&, const CCountryTag&) override {}

	// What the King holds
	CUnitList* GetArmies() override { return &m_Armies; }
	bool AddArmy(CUnit* army) override;
	void RemoveArmy(CUnit* army) override { m_Armies.RemoveValue(army); }
	CUnitList* GetNavies() override { return &m_Navies; }
	bool AddNavy(CUnit* navy) override;
	void RemoveNavy(CUnit* navy) override { m_Navies.RemoveValue(navy); }
	CList<CProvince*>* GetProvinces() override { return &m_Provinces; }
	CList<CProvince*>* GetPorts() override { return &m_Provinces; }
	// The province never left the list: only the pending flags of waiting requests are raised.
	void AddProvince(CProvince* province) override;
	void AddPort(CProvince* province) override { AddProvince(province); }
	float GetManpower() const override { return m_ManpowerBudget; }
	// Never more than the country's manpower.
	void AddManpower(float manpower) override;
	void SpendManpower(float manpower) override { m_ManpowerBudget -= manpower; }
	float GetMoney() const override { return m_MoneyBudget; }
	void AddMoney(float money) override;
	void SpendMoney(float money) override { m_MoneyBudget -= money; }

	// The broker
	virtual void RequestMoney(CAIPlan* plan, float amount);
	virtual void RequestManpower(CAIPlan* plan, float amount);
	virtual void RequestArmies(CAIPlan* plan, float strength, CProvince* target);
	virtual void RequestNavies(CAIPlan* plan, float strength, int transportCapacity, CProvince* target);
	virtual void RequestProvince(CAIPlan* plan, CProvince* target);
	virtual void RequestPort(CAIPlan* plan, CProvince* target);
	// Withdraws the plan from every holder list and orphans its open requests.
	void RemovePlan(CAIPlan* plan) override;
	void AddProvinceHolder(CAIPlan* plan) override { AddHolder(CAIRequest::KIND_PROVINCES, plan); }
	void AddPortHolder(CAIPlan* plan) override { AddHolder(CAIRequest::KIND_PORTS, plan); }
	void AddHolder(int kind, CAIPlan* plan);
	// Queues the request behind every request of a plan of equal or higher priority.
	void InsertRequest(int kind, CAIRequest* request, bool setPending);
	// Fills the queue of the kind from the King, then (amount and province kinds) from lower plans, and deletes
	// what is filled or orphaned.
	void DistributeResource(int kind);
	bool IsPending(int kind) const { return m_Pending[kind]; }
	const std::list<std::unique_ptr<CAIRequest>>& GetQueue(int kind) const { return m_Queues[kind]; }
	const std::vector<CAIPlan*>& GetHolders(int kind) const { return m_Holders[kind]; }

	// Services for plans
	void PostCreateArmy(const CIdPair& id, CProvince* province);
	void PostCreateNavy(const CIdPair& id, CProvince* province);
	// Posts the transfer and marks the sub-unit as leaving its unit until the command has run there.
	void MoveSubUnit(const CIdPair& target, CSubUnit* subUnit);
	// The same into a unit created in this pass: the transfer is posted at the next tick, once the unit exists.
	void MoveSubUnitToNewUnit(const CIdPair& target, CSubUnit* subUnit);
	void PostDeferredTransfers();
	// The transfers waiting for the new unit, posted as it is made (main thread, while its creation runs): they run
	// before the day's update, which takes away a computer's army without sub-units.
	void PostTransfersInto(const CUnit& unit);
	// Whether a transfer the King posted is still on its way; counts and loops over a unit skip such sub-units.
	bool IsLeaving(const CSubUnit* subUnit) const;
	int CountStayingSubUnits(const CUnit& unit) const;
	int SendUnitTo(CUnit* unit, int province);
	void CollectArmiesAround(const CArea& area, std::vector<CUnit*>& hostile, std::vector<CUnit*>& own) const;
	// The regiments needed to hold or take the province: 0, 1 or at least 3, never 1 or 2 from the forces counted.
	int EstimateRegimentsNeeded(const CProvince& province) const;
	// The estimate from the regiments counted: hostile ones in the area, those at war with the country, and friendly
	// ones next to it (twice).
	static int RegimentsFromForces(float hostile, float atWar, float friendly, bool ownerHostile);
	// Hostile strength (thousands) on the province's land neighbours.
	int GetHostileStrengthAround(const CProvince& province) const;
	std::vector<CUnit*> CollectHostileArmiesHeadingTo(const CProvince& province) const;
	// A province of the country near the unit where it can recover; 0 when none.
	int FindRecoveryProvince(const CUnit& unit) const;
	// Orders an assault on each siege the units take part in that the country leads and can expect to win: no
	// battle there and no hostile army next to it, the besiegers' morale at least half the country's, odds at
	// least the minimum, and a breach, little artillery for the fort or twice the odds. True when one was ordered.
	bool ChooseAssaultSiege(const CUnitList& units) const;
	// Whether a hostile country (at war, or either of the two the rebels) owns or holds what is named.
	bool IsHostile(const CCountryTag& other) const;

	// Every unit without an agent, and the King's own, goes where it belongs.
	void AssignUnits();
	// An army that must leave where it stands goes home or is disbanded; a country without ports disbands an idle
	// navy. One disbanding a Think.
	void RecallStrayUnits();

	// Defence is planned on the days (counted from 0) whose sum with the country's index divides by 15, and at
	// once after an army found no plan to defend.
	static bool IsDefencePlanningDay(int day, int index);
	void SetReplan() { m_Replan = true; }
	bool IsReplanning() const { return m_Replan; }

	// Defence plans (AIKingDefence.cpp)
	const std::vector<CAIPlanDefend*>& GetDefendPlans() const { return m_DefendPlans; }
	CAIPlanDefend* GetCapitalPlan() const { return m_CapitalPlan; }
	int GetStrikeQuota() const { return m_StrikeQuota; }
	void SetStrikeQuota(int quota) { m_StrikeQuota = quota; }
	// The strike quota moves one regiment towards 15 per ten occupied provinces and per share of foreign land held.
	void UpdateStrikeQuota();
	// The capital first, then the best-placed owned provinces while the force lasts, then the extra centres.
	std::vector<int> ChooseDefenceCentres(int force, int extra) const;
	// Every province goes to the nearest plan that is neither the capital plan nor striking.
	void MapProvincesToPlans();
	// The plan responsible for the province; null when there is none.
	CAIPlanDefend* GetPlanForProvince(const CProvince& province) const;
	bool IsPendingUnitOfPlan(const CIdPair& id) const;
	bool IsCapitalPlanShort() const;
	int GetCapitalPlanRegiments() const;
	// Hands the King's armies to the plans and gives one plan the strike quota.
	void BalanceDefendPlans();
	// The regiments of the country's armies.
	int GetArmyForce() const;
	// An enemy area where the country is outnumbered: the province to go for, its score, and the strengths there
	// (thousands).
	struct SThreatenedArea
	{
		CProvince* target;
		int score;
		int own;
		int hostile;
	};
	// Appends the threatened enemy areas; a limit of 1 or more skips areas whose hostile strength exceeds it, a
	// limit below 1 counts the plans already heading there as own strength.
	void CollectThreatenedAreas(int limit, std::vector<SThreatenedArea>& entries) const;
	// Sends the nearest suitable plans to the threatened areas, or in peace towards the first war target.
	void DirectDefendPlans();
	// The plan without strike quota whose lead army stands nearest the province; null when none.
	CAIPlanDefend* FindNearestDefendPlan(const CProvince& province) const;
	// Whether the plan may ship now: its own target is contested, or every other plan bound for a contested
	// target has the transports for its armies and its lead army on the way there.
	bool AreContestedTargetsReady(const CAIPlanDefend& plan) const;
	// Land neighbours of a province: across borders that are not impassable.
	static std::vector<CProvince*> GetLandNeighbours(const CProvince& province);

protected:
	// Chooses the defence centres and keys, moves, makes or ends the defence plans to match them.
	virtual void PlanDefence();

private:
	void RebuildEnemyLists();
	void PruneWarTargets();
	// The own country's figures a neighbour is measured against, looked up once for all the neighbours.
	struct SOwnThreatFigures
	{
		const CProvince* capital = nullptr;
		bool capitalFound = false;
		CFixedPoint strength;
		bool strengthFound = false;
	};
	bool IsThreateningNeighbour(const CCountry& own, const CCountry& other, SOwnThreatFigures& figures) const;
	template <class Agent>
	Agent* Create();

	float m_SpendableMoney = 0.0f;
	float m_ReservedMoney = 0.0f;
	int m_TreasuryWishSpent = 0;
	int32_t m_TreasuryWishDate = 0;
	std::vector<SWarTarget> m_WarTargets;
	std::vector<CCountryTag> m_Enemies;
	std::vector<CCountryTag> m_PrimaryEnemies;
	std::vector<CCountryTag> m_ThreateningNeighbours;
	CAIBuildingAgent* m_BuildingAgent = nullptr;
	CAIDiplomacyAgent* m_DiplomacyAgent = nullptr;
	CAIPlanBuildArmy* m_BuildArmyPlan = nullptr;
	CAIAdmiral* m_Admiral = nullptr;
	std::vector<CAIAgent*> m_Finished;
	std::list<std::unique_ptr<CAIRequest>> m_Queues[CAIRequest::NUM_KINDS];
	std::vector<CAIPlan*> m_Holders[CAIRequest::NUM_KINDS];
	bool m_Pending[CAIRequest::NUM_KINDS] = {};
	bool m_Distributing = false;
	bool m_Replan = false;
	float m_ManpowerBudget = 0.0f;
	float m_MoneyBudget = 0.0f;
	CUnitList m_Armies;
	CUnitList m_Navies;
	CList<CProvince*> m_Provinces;
	CCountryTag m_SupportCountry;
	// Sub-units the King moved by a posted transfer, with the unit they are leaving.
	struct SLeaving
	{
		const CSubUnit* subUnit;
		CIdPair from;
		// When the transfer was posted (hours); one that has not run within two days was refused.
		int32_t since;
	};
	std::vector<SLeaving> m_LeavingSubUnits;
	struct SDeferredTransfer
	{
		CIdPair target;
		CSubUnit* subUnit;
		CIdPair from;
	};
	std::vector<SDeferredTransfer> m_DeferredTransfers;
	// Defence plans are no children: the King ticks them itself, in this order.
	std::vector<CAIPlanDefend*> m_DefendPlans;
	CAIPlanDefend* m_CapitalPlan = nullptr;
	std::vector<int> m_ProvincePlans;
	int m_StrikeQuota = 0;
	int m_ExtraCentres = 0;
	void TickDefendPlans();
	// One plan other than the capital's strikes with the quota: the one already striking, or the one best placed.
	// True when a plan's lead army stands in an area bordering a hostile one.
	bool GiveStrikeQuota();
	// Plans whose armies stand far from home swap regiments with plans whose armies stand near it; true when any
	// army took part.
	bool SwapRegiments();
	// The first plan at home with more regiments than its home supplies gives the excess to plans with room, and
	// the rest back to the King.
	void TrimDefendPlans();
	void StopDefendPlans();
	// Gives the army to the plan whose centre is its base; false when none takes it.
	bool GiveToBasePlan(CUnit* army);
};
