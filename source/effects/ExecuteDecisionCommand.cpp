/*
 * Carries a decision by name together with its scope, checks it against the game and runs it. The
 * name is looked up again for checking and for running, so no decision pointer is kept between the
 * two. A scope that has been passed in, copied or read is made root again, and its generator is
 * reset before the conditions are tested and again before the effects run. Execute then updates
 * the modifiers, writes the history and refreshes the player's panel.
 */
#include "effects/ExecuteDecisionCommand.h"

#include "core/Log.h"
#include "core/SynchedRandom.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "effects/Decision.h"
#include "effects/DecisionDatabase.h"
#include "effects/EventText.h"
#include "gamestate/CountryHistoryEntry.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "gamestate/ProvinceHistoryEntry.h"
#include "map/Province.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
// Names longer than any decision's are refused as they are read.
constexpr std::size_t MAX_DECISION_NAME = 256;
// The country screen's tab of the decisions and of the modifiers they grant.
constexpr int OVERVIEW_PAGE = 0;

// A country decision first, then a province decision of that name.
CDecision* FindDecision(const std::string& name)
{
	const CDecisionDatabase* database = CDecisionDatabase::GetInstance();
	if (CDecision* decision = database->GetCountryDecision(name))
		return decision;
	return database->GetDecision(name);
}
}

CExecuteDecisionCommand::CExecuteDecisionCommand()
	: CCommand(KEYWORD_EXECUTE_DECISION_COMMAND)
{
}

CExecuteDecisionCommand::CExecuteDecisionCommand(const std::string& decision, const CScriptScope& scope)
	: CCommand(KEYWORD_EXECUTE_DECISION_COMMAND)
	, m_Decision(decision)
	, m_Scope(scope)
{
	m_Scope.MakeRoot();
}

CExecuteDecisionCommand::CExecuteDecisionCommand(const CExecuteDecisionCommand& other)
	: CCommand(other)
	, m_Decision(other.m_Decision)
	, m_Scope(other.m_Scope)
{
	m_Scope.MakeRoot();
}

void CExecuteDecisionCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_DECISION, m_Decision);
	writer.WriteObject(KEYWORD_SCOPE, m_Scope);
}

void CExecuteDecisionCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_DECISION:
		m_Decision = std::string(reader.GetValueText());
		// A name of 256 bytes is kept and one of 257 is emptied; the value is skipped either way,
		// so reading goes on at the next key.
		if (m_Decision.size() > MAX_DECISION_NAME)
			m_Decision.clear();
		reader.SkipValue();
		break;
	case KEYWORD_SCOPE:
		reader.ReadObject(m_Scope);
		m_Scope.MakeRoot();
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

CCommand* CExecuteDecisionCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}

bool CExecuteDecisionCommand::IsValid() const
{
	const CDecision* decision = FindDecision(m_Decision);
	if (decision == nullptr)
		return false;
	// Province 0 means the scope has none; any other id must be found.
	if (m_Scope.GetProvinceId() != 0 && NCommandFields::FindProvince(m_Scope.GetProvinceId()) == nullptr)
		return false;
	m_Scope.MakeRoot();
	// Draws made by an earlier check must not carry over, or repeated checks of the same command
	// could differ. The scope is mutable so that this const method can reset it.
	m_Scope.ResetRandom();
	const bool log = IsRandomLogEnabled();
	if (log)
		CLog("decisioncommands", __LINE__, LOG_RANDOM) << " Checking decision - #" << m_Decision << " for "
													   << m_Scope.GetCountry().GetText() << std::endl;
	// Potential comes first, and when it fails allow is not evaluated.
	if (!decision->IsPotential(m_Scope))
	{
		if (log)
			CLog("decisioncommands", __LINE__, LOG_RANDOM)
				<< " Failed Potential \n" << decision->GetPotential().GetBlockTooltip(m_Scope, false, 0) << std::endl;
		return false;
	}
	if (!decision->IsAllowed(m_Scope))
	{
		if (log)
			CLog("decisioncommands", __LINE__, LOG_RANDOM)
				<< " Failed Allowed \n" << decision->GetAllow().GetBlockTooltip(m_Scope, false, 0) << std::endl;
		return false;
	}
	return true;
}

bool CExecuteDecisionCommand::IsAllowedFrom(int32_t machine) const
{
	return CGameState::GetInstance()->MayActForCountry(machine, m_Scope.GetCountryOrProvinceOwner());
}

void CExecuteDecisionCommand::Report(const CDecision& decision)
{
	CMessageHandler* handler = CMessageHandler::GetInstanceIfCreated();
	if (handler == nullptr)
		return;
	const CProvince* province = m_Scope.GetProvinceId() != 0 ? m_Scope.FindProvince() : nullptr;
	CMessageParameterList parameters;
	parameters.Add("COUNTRY", GetScopeCountryName(m_Scope));
	parameters.Add("EVENT", decision.GetTitle(m_Scope));
	parameters.Add("DESC", decision.GetDescription(m_Scope));
	if (province != nullptr)
		parameters.Add("PROVINCENAME", province->GetName());
	// A scope without a valid country counts as someone else's, so its province decision is
	// reported as PROVDECISIONOTHER.
	const bool ours = m_Scope.GetCountry().IsValid() &&
					  m_Scope.GetCountry().GetIndex() == CGameState::GetInstance()->GetPlayerTag().GetIndex();
	const char* type = ours ? (province != nullptr ? "PROVDECISIONUS" : "DECISIONUS")
							: (province != nullptr ? "PROVDECISIONOTHER" : "DECISIONOTHER");
	const CMessageValue message(handler->GetMessageType(type), parameters, m_Scope.GetThisCountry(), 0, nullptr,
		CCountryTag(), 0, std::string());
	handler->DisplayMessage(message);
}

void CExecuteDecisionCommand::Execute()
{
	CDecision* decision = FindDecision(m_Decision);
	if (decision == nullptr)
		return;
	m_Scope.MakeRoot();
	// Reported before the effects run, so the title, description and names reflect the state in
	// which the decision was taken.
	Report(*decision);
	// The reset has to follow Report, which uses the same scope and returns early on a machine
	// without a message handler; the effects must start from the same point of the generator on
	// each machine.
	m_Scope.ResetRandom();
	decision->Execute(m_Scope);
	// Both are looked up after the effects have run, so the updates below work on what the scope
	// finds then.
	CProvince* province = m_Scope.GetProvinceId() != 0 ? m_Scope.FindProvince() : nullptr;
	CCountry* country = m_Scope.GetCountry().IsValid() ? m_Scope.FindCountry() : nullptr;
	if (country != nullptr)
		country->SetCachedDataDirty();
	if (province != nullptr)
		province->UpdateModifiers();
	if (country != nullptr)
		country->UpdateModifiers();
	RecordHistory();
	// The player sees what the decision changed at once, without waiting for a new day (a paused game has none).
	CGameState* state = CGameState::GetInstance();
	// The panel is refreshed only for the player's own country, and only when there is an idler to
	// ask.
	if (country != nullptr && state->GetPlayerTag() == country->GetTag() && state->HasIdler())
		state->GetIdler()->RefreshCountryPanel(OVERVIEW_PAGE);
}

void CExecuteDecisionCommand::RecordHistory() const
{
	const CDate& today = CGameState::GetInstance()->GetDate();
	// At most one entry is written: a decision with a province goes into the province's history
	// and not the country's, which is used only when no province is found.
	if (CProvince* province = m_Scope.GetProvinceId() != 0 ? m_Scope.FindProvince() : nullptr)
	{
		auto* entry = new CProvinceHistoryEntry(province, KEYWORD_DECISION);
		entry->SetText(m_Decision);
		province->AddHistoryEntry(entry, today);
	}
	else if (CCountry* country = m_Scope.GetCountry().IsValid() ? m_Scope.FindCountry() : nullptr)
	{
		auto* entry = new CCountryHistoryEntry(country, KEYWORD_DECISION);
		entry->SetText(m_Decision);
		country->AddHistoryEntry(entry, today);
	}
}
