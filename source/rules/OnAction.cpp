/*
 * Reads an on-action's two event lists and draws from the weighted one. ReadMember sends each
 * known block to its list; PickRandomEvent later weighs the entries that are possible in a scope
 * and takes one number from the synchronised stream.
 */
#include "rules/OnAction.h"

#include "core/FixedPoint.h"
#include "core/Log.h"
#include "core/SynchedRandom.h"
#include "effects/Event.h"
#include "script/Keywords.h"
#include "script/Lexer.h"
#include "script/ScriptReader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr int RANDOM_SITE_ON_ACTION = 32;
constexpr int RANDOM_DETAIL_ON_ACTION = 5;

// The read weight scaled by the event's mean time to happen in the scope, the weight passed through single
// precision as the data's fixed-point numbers are.
int64_t ScaledWeight(int weight, const CEvent& event, CScriptScope& scope)
{
	const int64_t fixedWeight = static_cast<int64_t>(std::floor((static_cast<float>(weight) + 0.0005f) * 1000.0f));
	const int64_t value = event.GetMeanTimeToHappen().GetValue(scope).GetRaw();
	// Both factors are in thousandths, hence two divisions: weight 100 and a value of 1.5 give
	// 100000 * 1500 / 1000 / 1000 = 150.
	return fixedWeight * value / 1000 / 1000;
}
}

COnAction::COnAction(std::string name)
	: m_Name(std::move(name))
{
}

void COnAction::ReadMember(CScriptReader& reader, int keyword)
{
	const bool block = reader.GetValue().IsType(TOKEN_OPEN_BRACE);
	if (keyword == KEYWORD_RANDOM_EVENTS && block)
	{
		ReadRandomEvents(reader);
		return;
	}
	if (keyword == KEYWORD_EVENTS && block)
	{
		reader.ReadIntList(m_Events);
		return;
	}
	CLog("onaction", __LINE__, LOG_ERROR) << "Unknown key \"" << reader.GetKey().text << "\" in on-action " << m_Name
										  << " in " << reader.GetFileName() << " line : " << reader.GetLine() << std::endl;
	reader.SkipValue();
}

void COnAction::ReadRandomEvents(CScriptReader& reader)
{
	if (!reader.EnterBlock())
		return;
	CLexer& lexer = reader.GetLexer();
	while (!lexer.AtBlockEnd())
	{
		if (!reader.ReadStatement())
			break;
		SRandomEvent entry;
		// The weight stands on the left: "100 = 5001" gives event 5001 the weight 100.
		entry.weight = std::atoi(reader.GetKey().text.c_str());
		entry.event = std::atoi(std::string(reader.GetValueText()).c_str());
		reader.SkipValue();
		m_RandomEvents.push_back(entry);
		m_WeightSum += entry.weight;
	}
	if (!lexer.Next())
		reader.NoteUnclosedBlock();
	reader.LeaveBlock();
}

CEvent* COnAction::PickRandomEvent(CScriptScope& scope) const
{
	struct SCandidate
	{
		CEvent* event;
		int64_t weight;
	};
	std::vector<SCandidate> candidates;
	int64_t total = 0;
	for (const SRandomEvent& entry : m_RandomEvents)
	{
		if (entry.event == 0)
		{
			// Id 0 keeps its plain weight and takes up a share of the draw that yields no event.
			candidates.push_back({nullptr, entry.weight});
			total += entry.weight;
			continue;
		}
		CEvent* event = CEvent::Find(entry.event);
		if (event == nullptr || !event->EvaluateTrigger(scope))
			continue;
		const int64_t weight = ScaledWeight(entry.weight, *event, scope);
		candidates.push_back({event, weight});
		total += weight;
	}
	// Returning here also avoids a modulo by zero and takes no number from the stream.
	if (total <= 0)
		return nullptr;
	// The unsigned cast keeps the draw from being negative. With weights 100 and 150, a draw of
	// 120 falls to 20, then to -130, and picks the second.
	int64_t draw = static_cast<uint32_t>(GetSynchedRandomLogged(RANDOM_SITE_ON_ACTION, RANDOM_DETAIL_ON_ACTION)) % total;
	for (const SCandidate& candidate : candidates)
	{
		draw -= candidate.weight;
		if (draw < 0)
			return candidate.event;
	}
	return nullptr;
}
