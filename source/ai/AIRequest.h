// What a plan of the computer player asks its King for: manpower, money, armies, navies, a province or a port. The
// request waits in the King's queue of its kind, ordered by the plan's priority, until it is filled or its plan
// ends.
#pragma once

class CAIAgent;
class CAIKing;
class CAIPlan;
class CCountry;
class CProvince;

class CAIRequest
{
public:
	// The kinds of resources; the number is the index of the King's queue, holder list and pending flag.
	enum EKind : int
	{
		KIND_MANPOWER = 0,
		KIND_MONEY = 1,
		KIND_ARMIES = 2,
		KIND_NAVIES = 3,
		KIND_PROVINCES = 4,
		KIND_PORTS = 5,
		NUM_KINDS = 6,
	};

	CAIRequest(int kind, CAIPlan* plan) : m_Kind(kind), m_Plan(plan) {}
	virtual ~CAIRequest() = default;
	CAIRequest(const CAIRequest&) = delete;
	CAIRequest& operator=(const CAIRequest&) = delete;

	int GetKind() const { return m_Kind; }
	// The asking plan; null once the request is orphaned (its plan ended).
	CAIPlan* GetPlan() const { return m_Plan; }
	// Lets go of the plan, whose slot of the kind no longer names the request.
	void Orphan();
	bool IsOrphaned() const { return m_Plan == nullptr; }
	virtual bool IsSatisfied() const { return m_Amount <= 0.000001f; }
	bool IsUnitKind() const { return m_Kind == KIND_ARMIES || m_Kind == KIND_NAVIES; }
	virtual void Clear() { m_Amount = 0.0f; }
	float GetAmount() const { return m_Amount; }
	// Negative amounts are stored as 0.
	void SetAmount(float amount) { m_Amount = amount < 0.0f ? 0.0f : amount; }
	void AddAmount(float amount) { SetAmount(m_Amount + amount); }
	// Where the plan wants the unit, province or port; null for the amount kinds.
	CProvince* GetTarget() const { return m_Target; }
	void SetTarget(CProvince* target) { m_Target = target; }

	// Fills the request from what the giver holds (manpower, money, provinces, ports).
	virtual void FillFrom(CAIAgent&) {}
	// Fills the request from the country's units (armies, navies).
	virtual void FillFromUnits(CAIKing&) {}

protected:
	// The amount kinds: takes what the giver can spare and, when the giver is an active plan, lets it ask again.
	void FillAmountFrom(CAIAgent& giver);
	// The province kinds: the giver's province or port cheapest to reach from the target changes hands.
	void FillPlaceFrom(CAIAgent& giver, bool ports);
	// The unit kinds: the country whose units may fill the request; null when there is nothing to do (a request of
	// a plan that stopped is orphaned).
	CCountry* CountryToFillFrom(const CAIKing& king);

private:
	int m_Kind;
	CAIPlan* m_Plan;
	float m_Amount = 0.0f;
	CProvince* m_Target = nullptr;
};
