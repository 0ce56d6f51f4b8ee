// The King's resource broker: the plans' requests, their queues by priority and their distribution.
#include "ai/AIArmyRequest.h"
#include "ai/AIKing.h"
#include "ai/AIManpowerRequest.h"
#include "ai/AIMoneyRequest.h"
#include "ai/AINavyRequest.h"
#include "ai/AIPlan.h"
#include "ai/AIPortRequest.h"
#include "ai/AIProvinceRequest.h"

#include <algorithm>

namespace
{
// A plan ranks by its root, so plans under the same root tie in the queues and among the holders.
float PriorityOf(const CAIPlan& plan)
{
	return plan.GetRoot()->GetPriority();
}

// An orphaned request is closed even when unsatisfied. DistributeResource skips closed requests in
// its first pass and deletes them in its second.
bool IsOpen(const CAIRequest& request)
{
	return !request.IsSatisfied() && !request.IsOrphaned();
}

// The plan's open request of the kind, made and queued when it has none.
template <class Request>
Request* OpenRequest(CAIKing& king, CAIPlan* plan, int kind, bool setPending, bool& made)
{
	made = false;
	// The cast relies on each kind's slot only ever holding the request type made for that kind.
	// An open request is returned as it is, and setPending then has no effect.
	if (CAIRequest* open = plan->GetRequest(kind))
		return static_cast<Request*>(open);
	Request* request = new Request(plan);
	plan->SetRequest(kind, request);
	// The queue takes ownership here, while the plan's slot keeps a plain pointer that must be
	// cleared before the request is freed.
	king.InsertRequest(kind, request, setPending);
	made = true;
	return request;
}
}

void CAIKing::RequestMoney(CAIPlan* plan, float amount)
{
	bool made = false;
	// The kind is marked pending only if the budget covers this amount. With a budget of 50, a new
	// request for 50 marks it, while one for 80 is queued and leaves the flag alone.
	OpenRequest<CAIMoneyRequest>(*this, plan, CAIRequest::KIND_MONEY, m_MoneyBudget >= amount, made)->AddAmount(amount);
}

void CAIKing::RequestManpower(CAIPlan* plan, float amount)
{
	bool made = false;
	OpenRequest<CAIManpowerRequest>(*this, plan, CAIRequest::KIND_MANPOWER, m_ManpowerBudget >= amount, made)
		->AddAmount(amount);
}

void CAIKing::RequestArmies(CAIPlan* plan, float strength, CProvince* target)
{
	bool made = false;
	CAIArmyRequest* request = OpenRequest<CAIArmyRequest>(*this, plan, CAIRequest::KIND_ARMIES, true, made);
	request->AddAmount(strength);
	// Later calls add strength to the open request but keep its first target.
	if (made)
		request->SetTarget(target);
}

void CAIKing::RequestNavies(CAIPlan* plan, float strength, int transportCapacity, CProvince* target)
{
	bool made = false;
	CAINavyRequest* request = OpenRequest<CAINavyRequest>(*this, plan, CAIRequest::KIND_NAVIES, true, made);
	request->AddAmount(strength);
	request->AddTransportCapacity(transportCapacity);
	if (made)
		request->SetTarget(target);
}

void CAIKing::RequestProvince(CAIPlan* plan, CProvince* target)
{
	bool made = false;
	CAIRequest* request = OpenRequest<CAIProvinceRequest>(*this, plan, CAIRequest::KIND_PROVINCES, true, made);
	// Each call asks for one province more and passes its target on, also to a request already
	// open.
	request->AddAmount(1.0f);
	request->SetTarget(target);
}

void CAIKing::RequestPort(CAIPlan* plan, CProvince* target)
{
	bool made = false;
	CAIRequest* request = OpenRequest<CAIPortRequest>(*this, plan, CAIRequest::KIND_PORTS, true, made);
	request->AddAmount(1.0f);
	request->SetTarget(target);
}

void CAIKing::RemovePlan(CAIPlan* plan)
{
	// Also after the King stopped: a request must never outlive the plan it names.
	for (int kind = 0; kind < CAIRequest::NUM_KINDS; ++kind)
	{
		std::vector<CAIPlan*>& holders = m_Holders[kind];
		// DistributeResource may be walking the holders by index, and erasing would shift the
		// entries under it. The entry is nulled instead, and the walk skips it and sweeps it out
		// afterwards.
		if (m_Distributing)
			std::replace(holders.begin(), holders.end(), plan, static_cast<CAIPlan*>(nullptr));
		else
			holders.erase(std::remove(holders.begin(), holders.end(), plan), holders.end());
		if (CAIRequest* request = plan->GetRequest(kind))
		{
			request->Clear();
			plan->SetRequest(kind, nullptr);
			// The request stays in the queue as an orphan, because a distribution may be standing
			// on it. The closing pass of DistributeResource deletes it.
			request->Orphan();
		}
	}
}

void CAIKing::AddHolder(int kind, CAIPlan* plan)
{
	std::vector<CAIPlan*>& holders = m_Holders[kind];
	if (std::find(holders.begin(), holders.end(), plan) != holders.end())
		return;
	// Holders stand in ascending priority, equals behind those already there, so the least
	// important plan is the first to give.
	const auto before = std::find_if(holders.begin(), holders.end(),
		[plan](const CAIPlan* holder) { return holder != nullptr && PriorityOf(*holder) > PriorityOf(*plan); });
	holders.insert(before, plan);
}

void CAIKing::InsertRequest(int kind, CAIRequest* request, bool setPending)
{
	std::list<std::unique_ptr<CAIRequest>>& queue = m_Queues[kind];
	const float priority = PriorityOf(*request->GetPlan());
	// The queue runs in descending priority, and equals keep their order of arrival: in 5, 3, 3 a
	// new 4 goes before the first 3, a new 3 to the end. Requests without a plan are passed over.
	const auto before = std::find_if(queue.begin(), queue.end(), [priority](const std::unique_ptr<CAIRequest>& queued) {
		return queued->GetPlan() != nullptr && PriorityOf(*queued->GetPlan()) < priority;
	});
	queue.emplace(before, request);
	if (setPending)
		m_Pending[kind] = true;
}

void CAIKing::DistributeResource(int kind)
{
	// Cleared before the pass, so that a request inserted meanwhile can raise the flag again.
	m_Pending[kind] = false;
	std::list<std::unique_ptr<CAIRequest>>& queue = m_Queues[kind];
	for (auto entry = queue.begin(); entry != queue.end(); ++entry)
	{
		CAIRequest& request = **entry;
		// A plan that stopped gets nothing more.
		if (request.GetPlan() != nullptr && !request.GetPlan()->IsActive())
			request.Orphan();
		if (!IsOpen(request))
			continue;
		if (request.IsUnitKind())
		{
			request.FillFromUnits(*this);
			continue;
		}
		// The King's own stock comes first. Only what it can't cover is taken from the holders.
		request.FillFrom(*this);
		if (!IsOpen(request))
			continue;
		m_Distributing = true;
		std::vector<CAIPlan*>& holders = m_Holders[kind];
		for (std::size_t index = 0; index < holders.size() && IsOpen(request); ++index)
		{
			CAIPlan* holder = holders[index];
			if (holder == nullptr)
				continue;
			// A holder gives only if it ranks more than 0.1 below the asking plan. For a plan at
			// 2.0, a holder at 1.8 gives and one at 1.95 doesn't. The order is ascending, so the
			// rest can be left out too.
			if (PriorityOf(*holder) + 0.1f >= PriorityOf(*request.GetPlan()))
				break;
			request.FillFrom(*holder);
		}
		holders.erase(std::remove(holders.begin(), holders.end(), static_cast<CAIPlan*>(nullptr)), holders.end());
		m_Distributing = false;
	}
	for (auto entry = queue.begin(); entry != queue.end();)
	{
		CAIRequest& request = **entry;
		if (IsOpen(request))
		{
			++entry;
			continue;
		}
		// The slot is emptied before the erase frees the request. The plan's next call then makes
		// a new one.
		if (CAIPlan* plan = request.GetPlan())
			plan->SetRequest(kind, nullptr);
		entry = queue.erase(entry);
	}
}
