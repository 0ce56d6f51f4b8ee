// Helpers of the trigger tests: a condition block read from text, and a probe trigger that records how it is
// asked.
#pragma once

#include "ScriptTestWorld.h"

#include "effects/ScriptScope.h"
#include "triggers/AndTrigger.h"

#include <memory>
#include <string>
#include <vector>

// Reads the statements of the text into a condition block, as an event reads its trigger.
inline std::unique_ptr<CAndTrigger> ReadCondition(const std::string& text)
{
	auto reader = ReaderOver(text);
	auto block = std::make_unique<CAndTrigger>();
	block->Read(*reader);
	return block;
}

// What probes were asked: evaluations, wishes and deletions.
struct SProbeRecord
{
	struct SWish
	{
		bool negated;
		int weight;
		int province;
		int country;
	};
	int evaluations = 0;
	int deleted = 0;
	std::vector<SWish> wishes;
};

// A leaf whose result is fixed; its tooltip line is "probe".
class CProbeTrigger : public CTrigger
{
public:
	CProbeTrigger(bool holds, SProbeRecord& record) : m_Holds(holds), m_Record(record) {}
	~CProbeTrigger() override { ++m_Record.deleted; }

	bool Evaluate(CScriptScope&) const override
	{
		++m_Record.evaluations;
		return m_Holds;
	}
	std::string GetTooltip(CScriptScope&, bool, int) const override { return "probe\n"; }
	void AddAIWishes(CCountryAI&, CScriptScope& scope, bool negated, int weight) const override
	{
		m_Record.wishes.push_back({negated, weight, scope.GetProvinceId(), scope.GetCountry().GetIndex()});
	}

private:
	bool m_Holds;
	SProbeRecord& m_Record;
};
