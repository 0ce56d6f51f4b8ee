/*
 * Loads the decisions of the script files, finds them by name and turns a choice into a command
 * for the session. Two lists own the decisions, and two maps by name point into them. TakeDecision
 * and RunComputerDecisions both end in PostDecision, so a decision's effects are not run here. For
 * the computer, the choices of all countries are made in parallel first, then seeded and posted
 * one after another in index order.
 */
#include "effects/DecisionDatabase.h"

#include "core/Log.h"
#include "core/MersenneTwister.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "effects/Decision.h"
#include "effects/ExecuteDecisionCommand.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "map/Province.h"
#include "network/Session.h"
#include "rules/DataFile.h"
#include "rules/DirectorySettings.h"
#include "script/Keywords.h"
#include "script/Lexer.h"
#include "script/ScriptReader.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

namespace
{
// Made on the first request and kept until DestroyInstance; a GetInstance after that makes a new
// database, empty until Load runs.
CDecisionDatabase* s_DecisionDatabase = nullptr;

// A seed for the computer's choice that every run of the game draws alike: the game's seed, the date and the
// country mixed by a generator of its own.
int32_t ComputerSeed(int countryIndex)
{
	// The mixing is done in unsigned numbers, where an overflowing product simply wraps. The
	// country's index goes in as well, so countries choosing in the same hour start from different
	// inputs.
	const uint32_t hours = static_cast<uint32_t>(CGameState::GetInstance()->GetDate().GetHours());
	return CMersenneTwister::FirstDraw(static_cast<int32_t>(static_cast<uint32_t>(GetSynchedRandomSeed()) * 2654435761u ^
															 hours * 40503u ^ static_cast<uint32_t>(countryIndex)));
}

bool IsTakenByComputer(const CDecision& decision, CScriptScope& scope)
{
	// The weight is worked out only once both conditions hold; a weight of 0 or less keeps the
	// computer from the decision.
	return decision.IsPotential(scope) && decision.IsAllowed(scope) && decision.GetAIWeight(scope) > 0.0f;
}
}

CDecisionDatabase* CDecisionDatabase::GetInstance()
{
	if (s_DecisionDatabase == nullptr)
		s_DecisionDatabase = new CDecisionDatabase();
	return s_DecisionDatabase;
}

void CDecisionDatabase::DestroyInstance()
{
	delete s_DecisionDatabase;
	s_DecisionDatabase = nullptr;
}

CDecisionDatabase::~CDecisionDatabase() = default;

void CDecisionDatabase::Clear()
{
	// The maps hold plain pointers into the lists, so they are emptied before the lists destroy
	// the decisions.
	m_CountryByName.clear();
	m_ProvinceByName.clear();
	m_CountryDecisions.clear();
	m_ProvinceDecisions.clear();
}

void CDecisionDatabase::Load()
{
	// Loading again replaces the earlier decisions instead of adding to them.
	Clear();
	for (const std::string& path : ListFilesModLast(CONTENT_DECISIONS, std::string()))
		ReadDataFile(path, "decision", [this](CScriptReader& reader) { ReadFile(reader); });
}

void CDecisionDatabase::ReadFile(CScriptReader& reader)
{
	int count = 0;
	while (reader.ReadStatement())
	{
		const int key = reader.GetKeyType();
		const bool block = reader.GetValue().IsType(TOKEN_OPEN_BRACE);
		if (block && (key == KEYWORD_COUNTRY_DECISIONS || key == KEYWORD_PROVINCE_DECISIONS))
		{
			// The count runs on through all tables of the file: a table of 3 country decisions and
			// one of 2 province decisions are logged as #5.
			ReadTable(reader, key == KEYWORD_PROVINCE_DECISIONS, count);
			continue;
		}
		CLog("decision", __LINE__, LOG_ERROR) << "Corrupt Decision Table Entry - " << reader.GetKey().text << " in "
											  << reader.GetFileName() << " line : " << reader.GetLine() << std::endl;
		reader.SkipValue();
	}
	CLog("decision", __LINE__, LOG_SETUP) << "Decisions loaded " << reader.GetFileName() << "' #" << count << std::endl;
}

void CDecisionDatabase::ReadTable(CScriptReader& reader, bool province, int& count)
{
	if (!reader.EnterBlock())
		return;
	CLexer& lexer = reader.GetLexer();
	while (!lexer.AtBlockEnd())
	{
		if (!reader.ReadStatement())
			break;
		if (!reader.GetValue().IsType(TOKEN_OPEN_BRACE))
		{
			CLog("decision", __LINE__, LOG_ERROR) << "Decision " << reader.GetKey().text << " has no block in "
												  << reader.GetFileName() << " line : " << reader.GetLine() << std::endl;
			continue;
		}
		auto decision = std::make_unique<CDecision>(reader.GetKey().text);
		decision->Read(reader);
		auto& byName = province ? m_ProvinceByName : m_CountryByName;
		// Entered while the local pointer still owns the decision, as it is empty after the move
		// below. The address stays good, because moving a unique_ptr leaves the object where it
		// is.
		byName.emplace(decision->GetName(), decision.get());
		(province ? m_ProvinceDecisions : m_CountryDecisions).push_back(std::move(decision));
		++count;
	}
	// Steps over the closing brace; when no token is left, the file ended inside the table and
	// that is noted.
	if (!lexer.Next())
		reader.NoteUnclosedBlock();
	reader.LeaveBlock();
}

CDecision* CDecisionDatabase::GetCountryDecision(const std::string& name) const
{
	const auto found = m_CountryByName.find(name);
	return found != m_CountryByName.end() ? found->second : nullptr;
}

// Searches the province decisions only, despite the general name; country decisions are found
// through GetCountryDecision.
CDecision* CDecisionDatabase::GetDecision(const std::string& name) const
{
	const auto found = m_ProvinceByName.find(name);
	return found != m_ProvinceByName.end() ? found->second : nullptr;
}

void CDecisionDatabase::TakeDecision(const CDecision* decision, CScriptScope& scope) const
{
	if (decision == nullptr)
		return;
	// The seed must be in the scope before PostDecision builds the command from it. It is written
	// to the caller's own scope and stays there.
	scope.SetSeed(CGameState::GetInstance()->GetUnsyncedRandom());
	PostDecision(*decision, scope);
}

void CDecisionDatabase::PostDecision(const CDecision& decision, const CScriptScope& scope)
{
	// Without a session no command is made and the choice is dropped silently. The command gets
	// the decision's name, not a pointer to it.
	if (CSession* session = CGameState::GetInstance()->GetIdler()->GetSession())
		session->PostCommand(new CExecuteDecisionCommand(decision.GetName(), scope));
}

// Takes the first decision that fits, not the one with the greatest weight: country decisions in
// load order, then the province decisions for each owned province in turn. The scope is left
// naming the country and province of the choice, which is what RunComputerDecisions posts; for a
// country decision the province is 0.
const CDecision* CDecisionDatabase::ChooseAIDecision(const CCountryTag& country, CScriptScope& scope) const
{
	scope.SetCountry(country);
	scope.SetProvinceId(0);
	for (const auto& decision : m_CountryDecisions)
	{
		if (IsTakenByComputer(*decision, scope))
			return decision.get();
	}
	const CCountry* owner = country.GetCountry();
	if (owner == nullptr)
		return nullptr;
	for (int id : owner->GetOwnedProvinces())
	{
		const CProvince* province = CGameState::GetInstance()->FindProvince(id);
		// Only provinces the country both owns and controls count, so one held by another country
		// is passed over.
		if (province == nullptr || !(province->GetController() == country))
			continue;
		scope.SetProvinceId(id);
		for (const auto& decision : m_ProvinceDecisions)
		{
			if (IsTakenByComputer(*decision, scope))
				return decision.get();
		}
	}
	return nullptr;
}

void CDecisionDatabase::RunComputerDecisions() const
{
	if (m_CountryDecisions.empty() && m_ProvinceDecisions.empty())
		return;
	CGameState* state = CGameState::GetInstance();
	const int count = state->GetNumCountries();
	struct SChoice
	{
		const CDecision* decision = nullptr;
		CScriptScope scope;
	};
	// One slot for each country, made before the loop: a worker writes only to the slot of the
	// index it handles, so no lock is needed for the results and the vector does not grow
	// meanwhile.
	std::vector<SChoice> choices(static_cast<std::size_t>(count));
	// The earlier setting is remembered and put back after the loop, so a caller that had already
	// set it finds it unchanged.
	const bool outside = IsOutsideExecution();
	SetOutsideExecution(true);
	tbb::parallel_for(tbb::blocked_range<int>(0, count), [this, state, &choices](const tbb::blocked_range<int>& range) {
		for (int index = range.begin(); index != range.end(); ++index)
		{
			const CCountry* country = state->GetCountries()[static_cast<std::size_t>(index)];
			// A country skipped here keeps the null decision of its slot, which the posting loop
			// passes over.
			if (country == nullptr || country->GetAIController() == nullptr || country->GetNumOwnedProvinces() == 0)
				continue;
			SChoice& choice = choices[static_cast<std::size_t>(index)];
			choice.decision = ChooseAIDecision(country->GetTag(), choice.scope);
		}
	});
	SetOutsideExecution(outside);
	// Posting waits for all workers and follows the country index, so the order of the commands
	// does not depend on how the threads were scheduled.
	for (int index = 0; index < count; ++index)
	{
		SChoice& choice = choices[static_cast<std::size_t>(index)];
		if (choice.decision == nullptr)
			continue;
		// The seed comes from the index and the game's own state, so it does not matter which
		// thread made the choice.
		choice.scope.SetSeed(ComputerSeed(index));
		choice.scope.MakeRoot();
		PostDecision(*choice.decision, choice.scope);
	}
}
