// The computer's hold on a country's land armies: one plan per defence centre, whose armies keep their base there.
// At every think it sets its armies' posture, merges those that stand together, sends home garrisons that slow it
// down, and then leads its armies in the mode the King chose for it (strike, capital, home or expedition).
#pragma once

#include "ai/AIPlan.h"
#include "core/IdPair.h"
#include "military/UnitList.h"

#include <vector>

class CAIKing;
class CArea;
class CArmy;
class CCountryTag;
class CSubUnit;

class CAIPlanDefend : public CAIPlan
{
public:
	static constexpr float PRIORITY = 1000.0f;
	// What MoveArmy and MoveByTransport answer when the way is not safe.
	static constexpr int MOVE_UNSAFE = 4;

	// Made by the King for the centre province it is to hold.
	CAIPlanDefend(CAIAgent* owner, int province);

	int GetType() const override { return PLAN_DEFEND; }
	bool UsesUnits() const override { return true; }
	bool IsDefendPlan() const override { return true; }
	// Settles the arrivals heard since the last tick, then counts down to the next think.
	void Tick() override;
	void Think() override;
	// Heard while the game's day runs: the arrival is settled at the next tick (see SettleArrivals).
	void OnArmyMoved(CUnit* army) override;
	// Leaves the moved-army row, stops, and hands its units back at once.
	void Stop() override;
	// Active with priority 1000, hears of moved armies before other listeners, thinks at the next tick.
	void Activate() override;
	// A failed child goes; the plan stays.
	void OnChildFailed(CAIAgent* child) override { ReleaseChild(child); }

	CUnitList* GetArmies() override { return &m_Armies; }
	// The army is the plan's (unless the plan has ended), its target cleared and its base the centre.
	bool AddArmy(CUnit* army) override;
	void RemoveArmy(CUnit* army) override;
	CUnitList* GetNavies() override { return &m_Navies; }
	bool AddNavy(CUnit* navy) override;
	void RemoveNavy(CUnit* navy) override;

	// The centre province: the plan defends it and its armies have it as base.
	int GetProvince() const { return m_Province; }
	void SetProvince(int province) { m_Province = province; }
	bool IsCapitalPlan() const { return m_CapitalPlan; }
	void SetCapitalPlan(bool capital) { m_CapitalPlan = capital; }
	// The strike quota in regiments; above 0 the plan strikes.
	int GetQuota() const { return m_Quota; }
	void SetQuota(int regiments) { m_Quota = regiments; }
	bool HasQuota() const { return m_Quota > 0; }
	bool IsShortOfRegiments() const { return m_ShortOfRegiments; }
	void SetShortOfRegiments(bool shortOf) { m_ShortOfRegiments = shortOf; }
	bool IsRecovering() const { return m_Recovering; }
	bool IsEvading() const { return m_Evading; }
	int GetTarget() const { return m_Target; }
	// Where two detachments are to be merged; null when none.
	CProvince* GetMergeProvince() const { return m_MergeProvince; }
	CProvince* GetOverSupplyProvince() const { return m_OverSupplyProvince; }
	const std::vector<CIdPair>& GetDetachments() const { return m_Detachments; }
	const std::vector<int>& GetLandingTargets() const { return m_LandingTargets; }
	bool IsTargetBySea() const { return m_TargetBySea; }

	// The lead army, and the supply area it stands in; null when there is none.
	CUnit* GetFirstArmy() const;
	CArea* GetFirstArmyArea() const;

	// The expedition target (0 ends an expedition and hands the navies on).
	void SetTarget(int province, bool bySea);
	// New armies this plan ordered and takes once they exist; each is forgotten at the King's next tick.
	void AddPendingUnit(const CIdPair& id) { m_PendingUnits.push_back(id); }
	bool IsPendingUnit(const CIdPair& id) const;
	void AdoptPendingUnits();
	// False when a province the plan invaded by sea lies in the same supply area as the province.
	bool IsOutsideLandingAreas(const CProvince& province) const;

	// Clears the army's destination, and stops it unless the order would be refused (retreating, merged away).
	void HaltArmy(CUnit* unit);
	// 0 ordered, 1 there already (or no target), 2 no path, 3 the army can take no move order now (held in a
	// battle younger than its minimum days, or merged away in this pass), 4 the first step is not safe.
	int MoveArmy(CUnit* army, int province, bool noOrder, bool checkFirstStep);
	// Posts one merge of the listed units standing together in the province; true when it did.
	bool MergeArmiesAt(CProvince* province, const CUnitList& units, bool keepAgents, bool forced);

	// Ships or marches the unit towards the province: 0 ordered, 1 there already (or no target), 3 the unit may
	// not go there, 4 the port's waters are unsafe, anything else the refusal of the move.
	int MoveByTransport(CUnit* unit, int province);

	// Splits. Each makes a new army where the army stands and moves sub-units into it by posted transfers; the
	// new army joins this plan once it exists. False when nothing was split off.
	// The last sub-units go until the army keeps the regiments.
	bool TrimArmy(CUnit* army, int regiments);
	// Fighting sub-units worth the strength (whole points), with a few others within an eighth of it.
	bool SplitOffStrength(CUnit* army, int strength);
	// The same by brigades up to the nominal size (thousands of men); the new army is a detachment of the plan.
	bool SplitOffDetachment(CUnit* army, int size);
	// Sub-units taking the transport places of the load.
	bool SplitOffTransportLoad(CUnit* army, int load);
	// The sub-units fast enough to leave the garrison behind; an army without garrison regiments goes to the King.
	bool SplitOffMobile(CUnit* army);
	// Strength (whole points) from another holder's units, from the last backwards: a unit worth no more is taken
	// whole, a larger one gives its best sub-units to a new army of this plan. Returns the strength taken.
	int TakeStrengthFrom(const CUnitList& units, int strength);
	// Regiments of another holder's army: the whole army when it has no more, else its weakest sub-units moved into
	// a new army of this plan. Returns the regiments taken.
	int TakeRegimentsFromArmy(CUnit* army, int regiments);

	// Province scores, the lower the better: REFUSED never, UNOWNED a province nobody owns.
	static constexpr float REFUSED = 100000.0f;
	static constexpr float UNOWNED = 1000000.0f;
	// What it costs the army to go and hold or take the province.
	float ScoreProvince(const CUnit* army, const CProvince* province);
	// The same for a single-regiment army occupying enemy land.
	float ScoreStrikeProvince(const CUnit* army, const CProvince* province) const;
	// The cheapest candidate target in and around the army's area below the bound (which takes its cost); 0 stays
	// where it is; the centre province when nothing else will do (the bound then 0).
	int FindBestTarget(const CUnit* army, float& bound);
	int FindBestStrikeTarget(const CUnit* army, float& bound);
	// Whether the army would not be outnumbered in the province when it arrives.
	bool IsSafeToEnter(const CUnit* army, const CProvince* province) const;
	// A land neighbour to withdraw to within the days (its arrival in days goes to days); null when none.
	CProvince* FindFallbackProvince(const CUnit* army, int& days, int maxDays, bool countHostiles) const;
	// The port of the area the lead army reaches best; null when none.
	CProvince* PickAreaProvince(const CArea* area) const;
	// A hostile controller holds the province and no enemy army able to break a siege is near it.
	bool IsSiegeSafe(const CProvince& province) const;
	bool IsCandidateTarget(const CUnit* army, const CProvince* province) const;
	// The lead army fights, is carried, retreats or has enemies in or next to its province.
	bool IsLeadInContact() const;
	// Neither the lead army's area nor a friendly neighbour of it borders hostile land.
	bool IsAreaQuiet() const;
	// Whether the lead army can be shipped to the province: needed gets its transport places, usable what the
	// country's navies can carry of them.
	bool CanShipTo(const CProvince* province, int& needed, int& usable) const;
	bool CanMarchTo(const CProvince* province) const;
	// The port of a threatened area where the army may land; 0 when none.
	int ChooseLandingProvince(const CUnit* army) const;
	// Adds the strength (thousands) of the units not fighting in the province: ours to own, hostile ones to hostile.
	void SumStrengthIn(const CProvince* province, float& own, float& hostile) const;

	// The strength the province's fort, garrison and hidden armies are worth to a defender.
	static int GetProvinceDefenceValue(const CProvince& province);
	// The same from the whole fort level and the whole garrison with its hidden armies.
	static int WeighDefence(int fortLevel, int garrison);

protected:
	// One think: posture, merging, navies, then the mode's own think; returns the countdown.
	int Decide();
	// The modes: strike, capital and expedition (AIPlanDefendStrike.cpp), home, detachments and support armies
	// (AIPlanDefendHome.cpp).
	virtual int ThinkStrike();
	virtual int ThinkCapital();
	virtual void ThinkHome();
	virtual void ThinkExpedition();
	virtual void PlaceDetachments();
	virtual void DirectSupportArmies();
	// An army slower than a garrison: the slow part is split off, or the whole army goes back to the King.
	void SplitOffGarrison(CUnit* army);
	void SetUnitPosture(CUnit* unit);
	bool IsDetachment(const CUnit* unit) const;
	void OfferNaviesToAdmiral();

private:
	bool IsHostile(const CCountryTag& tag) const;
	CAIKing* GetDefenceKing() const;
	bool IsOwn(const CCountryTag& tag) const;
	// Ours, or a country whose land we may treat as friendly.
	bool IsAccessible(const CCountryTag& tag) const;
	// Full combat strength for our own units, present strength for others, in thousands.
	float StrengthOf(const CUnit& unit) const;
	int CountHostileRegiments(const CProvince& province) const;
	// An army of a defence plan that neither recovers nor has a target: it helps where it stands.
	bool IsIdleSupport(const CUnit& unit) const;
	std::vector<CProvince*> CollectTargetCandidates(const CArea& area) const;
	template <class Score>
	int FindCheapest(const CUnit* army, float& bound, Score score);
	static bool IsNear(const CArea* area, const CArea* other);
	bool HasLandRoute(const CProvince& from, const CProvince& to) const;
	// Empty armies and, outside the capital plan, garrisons take no part in merges.
	bool IsLeavingPlan(const CUnit& unit) const;
	// The arrivals heard during the day, on the day's final state: the lead army halts where other armies of the
	// plan stand, and those standing together merge.
	void SettleArrivals();
	// The army's sub-units that no posted transfer is taking away.
	std::vector<CSubUnit*> GetStayingSubUnits(const CUnit& army) const;
	// Makes a new army of this plan where the army stands and moves the sub-units into it; false when there is
	// nothing to move or no id to be had.
	bool SplitOff(CUnit& army, const std::vector<CSubUnit*>& subUnits, CIdPair* newId);

	CUnitList m_Armies;
	CUnitList m_Navies;
	std::vector<CIdPair> m_PendingUnits;
	int m_Province;
	CProvince* m_MergeProvince = nullptr;
	CProvince* m_OverSupplyProvince = nullptr;
	std::vector<CIdPair> m_Detachments;
	int m_Target = 0;
	bool m_TargetBySea = false;
	int m_Quota = 0;
	bool m_CapitalPlan = false;
	bool m_Evading = false;
	bool m_Recovering = false;
	bool m_ShortOfRegiments = false;
	std::vector<int> m_LandingTargets;
	// Armies heard arriving since the last tick, by id: one may be gone before the tick.
	std::vector<CIdPair> m_Arrivals;

	// The home think, detachments and support armies (AIPlanDefendHome.cpp).
public:
	// Withdraws the army from a superior force coming at it; enemyComing tells whether any hostile army is on
	// its way. True when it acted.
	bool TryEvade(CUnit* army, bool& enemyComing);
	// The army keeps its siege: no other besieger is as big, no enemy flees it, and no rebels next door it could beat.
	bool ShouldHoldSiege(const CUnit* army) const;
	// The province in the centre's area the lead army should go back to; null when it need not.
	CProvince* FindAreaMove() const;
	// The lead army holds less than a third of the plan's regiments around it.
	bool ShouldGather() const;
	int ChooseGatheringProvince() const;
	// Marks big armies near the lead army as detachments; a detachment more than twice the lead army's size leads.
	void UpdateDetachments(int supplyLimit, int leadSize);
	// Merges two detachments that fit the province's supply limit together; true when one of them had to halt first.
	bool MergeDetachmentsAt(CProvince* province);
	void AddDetachment(const CIdPair& id) { m_Detachments.push_back(id); }
	// An army's size as supply counts it: the thousands of men its regiments hold at full strength, those leaving
	// by a posted transfer left out.
	int GetNominalSize(const CUnit& army) const;
	// The supply limit of the province for the lead army: the home limit, scaled down where the country is no owner.
	static int GetLeadSupplyLimit(const CProvince& province, const CCountryTag& country);
	// The home limit scaled by the controlled and home coefficients' whole parts; 0 when the home part is 0.
	static int ScaleForeignSupplyLimit(int homeLimit);
	// What a lead army of the size splits off over the limit: at least a quarter of it, else what exceeds the
	// limit but no more than two thirds of the limit.
	static int GetDetachmentSize(int size, int limit);
	// An enemy of the strength withdraws the army only when it outnumbers the friends by the ratio and arrives
	// before the army would leave (days, ours and the enemy's earliest).
	static bool IsEvasionDue(float enemy, float friendly, float ratio, int ownDays, int enemyDays);
	// A moving army takes a new target only when it costs more than 50 less than its current one.
	static bool IsMuchCheaper(float current, float candidate);

	// The strike, capital and expedition thinks (AIPlanDefendStrike.cpp).
	// The port the army boards at on its way to an expedition target; 0 when none.
	int FindEmbarkationPort(const CUnit* army) const;
	// How exposed an owned province is, 0 to 7: the capital 6, an island or a province next to a hostile owner 3,
	// foreign ground next door 2, one step further 1; one more on the coast.
	static int GetProvinceDanger(const CProvince& province, const class CCountry& country);
	// The sea leg of an expedition: transports in, surplus out, the navies to the port, the army on board.
	void ShipExpedition(CUnit* army, const CProvince& target, int needed, int usable);

private:
	// The plan's armies in list order.
	std::vector<CUnit*> ArmyVector() const;
	bool IsHostileTag(const CCountryTag& tag) const;
	void ReleaseSurplusTransports(int surplus);
};
