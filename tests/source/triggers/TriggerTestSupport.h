// Helpers of the trigger tests: a condition block read from text, a probe trigger that records how it is
// asked, and the fixture of the leaf trigger tests.
#pragma once

#include "ScriptTestWorld.h"

#include "core/LogChannels.h"
#include "effects/ScriptScope.h"
#include "triggers/AndTrigger.h"

#include <initializer_list>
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

// The script world as the tests of leaf triggers use it: scopes on a country and a province, conditions read
// from text, and a table of cases that must hold or fail without logging an error. A scope names `From` as
// its FROM country unless `From` is 0.
template <int From = 0>
class CLeafTriggerTest : public CScriptTestWorld
{
protected:
	static CScriptScope Scope(int country, int province = 0)
	{
		CScriptScope scope;
		Place(scope, country, province);
		if constexpr (From != 0)
			scope.SetFromCountry(Tag(From));
		return scope;
	}

	static bool Holds(const std::string& condition, CScriptScope scope) { return ReadCondition(condition)->Evaluate(scope); }

	// The line of the condition's first statement.
	static std::string Line(const std::string& condition, bool negated, CScriptScope scope)
	{
		return ReadCondition(condition)->GetChildren().GetHead()->m_Value->GetTooltip(scope, negated, 0);
	}

	struct SCase
	{
		const char* condition;
		int country;
		int province;
		bool holds;
	};

	void ExpectCases(std::initializer_list<SCase> cases)
	{
		for (const SCase& c : cases)
			EXPECT_EQ(Holds(c.condition, Scope(c.country, c.province)), c.holds)
				<< c.condition << " in " << c.country << "/" << c.province;
		for (const std::string& error : m_Log.On(LOG_ERROR))
			ADD_FAILURE() << error;
	}
};
