// An agent of the computer player: works for one country inside its tree of agents and plans, holds children,
// passes units, provinces, manpower and money up and down the tree, and acts on the game only by posting commands.
#pragma once

#include "ai/AIObject.h"
#include "country/CountryTag.h"

#include <list>
#include <string>

class CAIController;
class CAIPlan;
class CAISubAgent;
class CCommand;
class CProvince;
class CSubUnit;
class CUnitList;
template <class T>
class CList;

class CAIAgent : public CAIObject
{
public:
	// What MoveUnit answers.
	enum EMoveResult : int
	{
		MOVE_ORDERED = 0,
		MOVE_ARRIVED = 1,
		MOVE_NO_PATH = 2,
		MOVE_IMMOVABLE = 3,
	};
	static constexpr float NO_NAVAL_THREAT = 1000.0f;

	explicit CAIAgent(const CCountryTag& country);
	// Destroys the children first, then lets go of the units that still name this agent.
	~CAIAgent() override;

	const CCountryTag& GetCountryTag() const { return m_Country; }
	CAIAgent* GetParent() const { return m_Parent; }
	const std::list<CAIAgent*>& GetChildren() const { return m_Children; }
	bool HasFailed() const { return m_Failed; }
	bool HasSucceeded() const { return m_Succeeded; }

	void NewDynamicId() override;
	bool IsActive() const override { return m_Active; }
	// Its own countdown, then every child in order, active or not.
	void Tick() override;

	virtual void SetParent(CAIAgent* parent);
	virtual void Stop();
	virtual void Finish();
	virtual void Abort() { Fail(); }
	virtual void Activate() { m_Active = true; }
	virtual void Succeed();
	virtual void Fail();
	virtual CUnit* FilterArmy(CUnit* army) { return army; }
	virtual CUnit* FilterNavy(CUnit* navy) { return navy; }
	virtual CUnit* FilterUnit(CUnit* unit) { return unit; }
	virtual CAIAgent* GetOwner() const { return nullptr; }
	virtual CAIAgent* GetKing() const { return nullptr; }
	virtual bool IsKing() const { return false; }
	virtual bool IsPlan() const { return false; }
	virtual CAIPlan* AsPlan() { return nullptr; }
	virtual std::string GetName() const { return "Agent"; }
	virtual CAISubAgent* AsSubAgent() { return nullptr; }
	virtual bool IsSubAgent() const { return false; }
	virtual bool IsDefendPlan() const { return false; }
	virtual bool IsAdmiral() const { return false; }
	virtual bool KeepsMergedUnits() const { return false; }
	virtual bool KeepsUnitsExclusive() const { return false; }
	virtual void AddChild(CAIAgent* child);
	// Takes the child out of the children; it is not deleted.
	virtual void RemoveChild(CAIAgent* child);
	// Takes the child out and, when this agent is its parent, finishes it.
	virtual void ReleaseChild(CAIAgent* child);
	virtual void OnChildSucceeded(CAIAgent* child) { ReleaseChild(child); }
	virtual void OnChildFailed(CAIAgent* child) { ReleaseChild(child); }
	virtual float GetManpower() const { return 0.0f; }
	virtual void AddManpower(float) {}
	virtual void SpendManpower(float) {}
	virtual float GetMoney() const { return 0.0f; }
	virtual void AddMoney(float) {}
	virtual void SpendMoney(float) {}
	virtual CUnitList* GetArmies() { return nullptr; }
	virtual bool AddArmy(CUnit*) { return false; }
	virtual void RemoveArmy(CUnit*) {}
	virtual CUnitList* GetNavies() { return nullptr; }
	virtual bool AddNavy(CUnit*) { return false; }
	virtual void RemoveNavy(CUnit*) {}
	virtual CList<CProvince*>* GetProvinces() { return nullptr; }
	virtual void AddProvince(CProvince*) {}
	virtual void RemoveProvince(CProvince*) {}
	virtual CList<CProvince*>* GetPorts() { return nullptr; }
	virtual void AddPort(CProvince*) {}
	virtual void RemovePort(CProvince*) {}
	// The King's part of the life cycle: a finishing plan leaves its queues, a finished object waits for
	// deletion, a plan that holds provinces or ports is remembered. Only the King keeps them.
	virtual void RemovePlan(CAIPlan*) {}
	virtual void AddFinishedObject(CAIAgent*) {}
	virtual void AddProvinceHolder(CAIPlan*) {}
	virtual void AddPortHolder(CAIPlan*) {}

	// Offers the unit to an active agent: AddArmy or AddNavy and its answer.
	static bool OfferUnit(CAIAgent* agent, CUnit* unit);
	// Takes the unit from its previous agent and, unless this agent has ended, lists it as its own.
	void TakeUnit(CUnit* unit);
	void TransferManpower(CAIAgent* other, float amount);
	void TransferMoney(CAIAgent* other, float amount);
	void TransferProvince(CAIAgent* receiver, CProvince* province);
	void TransferPort(CAIAgent* receiver, CProvince* province);
	// Orders the unit towards the province, the given number of steps short of it.
	int MoveUnit(CUnit* unit, CProvince* province, int stepsToDrop);
	// Stops a moving unit; it stays this agent's when no other took it meanwhile.
	void HaltUnit(CUnit* unit);
	// Whether a merge this agent's controller posted in the current pass takes the unit into another unit: the
	// unit is gone once the merge runs, and no order for it may follow.
	bool IsMergedAway(const CUnit& unit) const;
	// A merge posted in this pass and not sent yet names the unit, as its lead or as one it takes.
	bool IsMergePending(const CUnit& unit) const;
	// Whether a move order for the unit would run: the unit stays, and is not held in a battle that has not yet
	// lasted its minimum days.
	bool MayOrderMove(const CUnit& unit) const;
	// Whether an order to stop would run: the unit stays, and is not retreating unless it is a hidden army.
	bool MayCancelMovement(const CUnit& unit) const;
	// Orders the candidates standing with the unit to merge into it; they leave the candidate list. A candidate
	// whose agent keeps merged units is given up here unless keepAgents. True when a merge was ordered.
	bool MergeUnitsAt(CUnit* unit, CUnitList* candidates, bool keepAgents);
	static float GetSubUnitStrength(const CSubUnit& subUnit, bool useMorale);
	float GetNavalStrength(const CUnitList& units, bool useMorale, bool enemiesOnly, bool ownOnly) const;
	// Own navies against enemy ones at and around the sea province; NO_NAVAL_THREAT when nothing is to be feared.
	float GetNavalForceRatio(const CProvince& seaProvince, CUnit* extraNavy) const;
	// Whether a fleet can sail between the two: a land province stands for the sea zone of its port (one that is
	// not an owned port answers false); neither sea zone may be a lake, and a sea route must join them.
	static bool ArePortsConnected(const CProvince& from, int to);
	static bool HasAIDestination(const CUnit& unit);
	static CProvince* GetAIDestination(const CUnit& unit);
	static CProvince* GetAIDestinationOrLocation(const CUnit& unit);
	static void SetAIDestination(CUnit& unit, int province);

	// Draws from the generator of the country's controller, never from the synchronised stream.
	int AIRandom() const;
	int AIRandomBetween(int low, int span) const;
	// The controller of the agent's country; null when the computer does not lead it.
	CAIController* GetController() const;
	// Hands the command to the controller's outbox, or without one to the game's session.
	void PostCommand(CCommand* command) const;

private:
	bool IsEnemy(const CCountryTag& other) const;

	CCountryTag m_Country;
	bool m_Active = false;
	bool m_Failed = false;
	bool m_Succeeded = false;
	CAIAgent* m_Parent = nullptr;
	std::list<CAIAgent*> m_Children;
};
