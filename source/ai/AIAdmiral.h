// The agent that commands a computer-led country's navies: it keeps them in chosen home ports, sends them against
// enemy fleets off its coasts, guards the sea crossings armies are using, pulls them back before superior enemies,
// merges and spreads them in port, and runs the blockade and patrol squadrons.
#pragma once

#include "ai/AISubAgent.h"
#include "military/UnitList.h"

#include <list>
#include <memory>
#include <vector>

class CAINavalPlan;
class CAIPatrolRoute;
class CAIPlanBlockade;
class CAIPlanNavalPatrol;
class CCountry;
class CIdPair;

class CAIAdmiral : public CAISubAgent
{
public:
	// Sub-unit types of ships.
	static constexpr int BIG_SHIP = 7;
	static constexpr int LIGHT_SHIP = 8;
	static constexpr int GALLEY = 9;
	static constexpr int TRANSPORT = 10;
	// Move codes beyond those of MoveUnit.
	static constexpr int MOVE_UNSAFE = 4;

	struct SBlockadeCandidate
	{
		int province = 0;
		float score = 0.0f;
	};

	explicit CAIAdmiral(CAIAgent* king);
	~CAIAdmiral() override;

	std::string GetName() const override { return "Admiral"; }
	bool IsAdmiral() const override { return true; }
	void Activate() override;
	void Stop() override;
	void Think() override;
	CUnitList* GetNavies() override { return &m_Navies; }
	bool AddNavy(CUnit* navy) override;
	void RemoveNavy(CUnit* navy) override;

	const std::vector<int>& GetHomePorts() const { return m_HomePorts; }
	const std::vector<SBlockadeCandidate>& GetBlockadeCandidates() const { return m_Candidates; }
	const std::list<std::unique_ptr<CAIPatrolRoute>>& GetPatrolRoutes() const { return m_Routes; }
	const std::vector<int>& GetInterceptList() const { return m_Intercepts; }
	int GetBlockadeQuota() const { return m_Quota; }
	int GetOwnBigShips() const { return m_OwnBigShips; }
	int GetEnemyWarships() const { return m_EnemyWarships; }
	// For tests and for a fresh look after a change of the fleets.
	void SetFleetCounts(int ownBigShips, int enemyWarships) { m_OwnBigShips = ownBigShips; m_EnemyWarships = enemyWarships; }
	void SetHomePorts(const std::vector<int>& ports) { m_HomePorts = ports; }
	void SetBlockadeQuota(int quota) { m_Quota = quota; }

	// Queries and moves, used by the Admiral and its plans.
	bool IsHomePort(const CProvince& province) const;
	int GetNearestHomePort(const CUnit& navy, bool useDestination) const;
	int GetNearestControlledProvince(int province) const;
	static bool HasDamagedShip(const CUnit& navy);
	static bool HasHealthyWarships(const CUnit& navy, int count);
	CSubUnit* GetWeakestShip(const CUnit& navy) const;
	CUnit* FindNavyFor(const CUnitList& navies, const CProvince& sea, float needed, float maxDistance, float& best) const;
	int MoveNavy(CUnit* navy, int province);
	int MoveNavySafely(CUnit* navy, CProvince* province);
	void AttackSeaZone(int sea, bool single, float maxDistance);
	int GiveTransports(CAIAgent* receiver, int wanted);
	bool IsHostile(const CCountryTag& other) const;

	// The steps of a pass.
	void UpdateHomePorts();
	void ReviewNavyDestinations();
	void DefendHomeWaters();
	void ReturnIdleNavies();
	void BalanceHomePorts();
	void InterceptCrossings();
	void InterceptCrossing(int from, int to, int sea);
	void CheckMovingNavies();
	void RetreatNavy(CUnit* navy);
	void MergeNaviesInHomePorts();

	// Blockades and patrols.
	void AdoptPatrollingNavies();
	void BuildPatrolRoutes();
	void ClearPatrolRoutes();
	void CreatePatrolPlans();
	bool ArePatrolsAllowed() const;
	void BuildBlockadeCandidates();
	void AddBlockadeCandidate(int sea);
	float ScoreSeaZone(int sea) const;
	void UpdateBlockadeQuota();
	void CreateBlockadePlans();
	void AssignBlockadeTarget(CAIPlanBlockade* plan);
	// Lets the routes be set from outside (tests, and a fresh list from the map).
	void AddPatrolRoute(std::unique_ptr<CAIPatrolRoute> route);

private:
	CCountry* GetCountry() const;
	// An id for a navy to split off: from the controller's pool, or a fresh one without a controller.
	bool NewUnitId(CIdPair& id) const;
	bool IsAtWar() const;
	// Ships of the navy that are not on their way to another navy.
	int CountShips(const CUnit& navy) const;
	float OwnStrength(const CUnit& navy, bool useMorale) const;
	float EnemyStrengthAt(const CProvince& province) const;
	// Makes a new navy where the navy lies and moves its weakest ships into it until it keeps the number.
	void SplitDownTo(CUnit& navy, int keep);
	std::vector<CAINavalPlan*> PlansOfType(int type) const;
	CUnit* FindSquadronFor(int province, int healthyWarships) const;
	CAIPlanNavalPatrol* StartPatrol(const std::vector<int>& route, CUnit* navy);

	CUnitList m_Navies;
	int m_OwnBigShips = 0;
	int m_EnemyWarships = 0;
	int m_LargestEnemyNavy = 0;
	int m_Quota = 0;
	std::vector<int> m_HomePorts;
	std::vector<SBlockadeCandidate> m_Candidates;
	std::list<std::unique_ptr<CAIPatrolRoute>> m_Routes;
	std::vector<int> m_Intercepts;
};
