// A goal of the computer player (defend, build an army, blockade, construct a building...): an agent with a type
// from the table of plan names, a priority that orders the King's queues, a start date and the plan at the top of
// its chain.
#pragma once

#include "ai/AIAgent.h"
#include "core/Date.h"

class CAIRequest;

class CAIPlan : public CAIAgent
{
public:
	static constexpr int NUM_PLAN_TYPES = 76;
	static constexpr int PLAN_TRANSPORT = 6;
	static constexpr int PLAN_BUILDARMY = 7;
	static constexpr int PLAN_DEFEND = 12;
	static constexpr int PLAN_BLOCKADE = 15;
	static constexpr int PLAN_NAVAL_PATROL = 16;
	static constexpr int PLAN_BUILD_MANUFACTORY = 24;

	// Plans are always made with the King as owner.
	explicit CAIPlan(CAIAgent* owner);

	// The name of the plan type; "_CAI_PLAN_UNDEFINED_" outside the table.
	static const char* GetPlanName(int type);

	virtual int GetType() const = 0;
	virtual bool UsesUnits() const { return false; }
	void ResetPriority() { m_Priority = 1.0f; }
	float GetPriority() const { return m_Priority; }
	void SetPriority(float priority) { m_Priority = priority; }
	// 1 when this plan's root outranks the other plan's root, else 0.
	int OutranksPlan(const CAIPlan& other) const;
	CAIPlan* GetRoot() const { return m_Root; }
	const CDate& GetStartDate() const { return m_StartDate; }

	// A plan under a plan shares its root.
	void SetParent(CAIAgent* parent) override;
	// Stamps the start date.
	void Activate() override;
	// Leaves the King's queues first.
	void Finish() override;
	std::string GetName() const override;
	CAIAgent* GetOwner() const override { return m_Owner; }
	CAIAgent* GetKing() const override { return m_Owner; }
	bool IsPlan() const override { return true; }
	CAIPlan* AsPlan() override { return this; }
	CUnit* FilterUnit(CUnit* unit) override;
	// A failed child fails the plan while it is active.
	void OnChildFailed(CAIAgent* child) override;

	// The plan's open request of a resource kind (see CAIKing), or null; the King's queue owns it.
	CAIRequest* GetRequest(int kind) const;
	void SetRequest(int kind, CAIRequest* request);
	// Where a naval plan works; a plan that has no naval target answers null.
	virtual CProvince* GetNavalTarget() const { return nullptr; }

private:
	CAIAgent* m_Owner;
	CAIPlan* m_Root;
	float m_Priority = 0.0f;
	CDate m_StartDate = CDate::InitNull();
	static constexpr int NUM_REQUEST_KINDS = 6;
	CAIRequest* m_Requests[NUM_REQUEST_KINDS] = {};
};
