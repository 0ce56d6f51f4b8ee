#include "gamestate/CoalitionHistoryEntry.h"

#include "diplomacy/Coalition.h"
#include "gamestate/GameState.h"
#include "script/Keywords.h"
#include "script/ScriptWriter.h"

CCoalitionHistoryEntry::CCoalitionHistoryEntry(std::unique_ptr<CCoalition> coalition)
	: m_Owned(std::move(coalition))
	, m_Coalition(m_Owned.get())
	, m_End(false)
{
}

CCoalitionHistoryEntry::CCoalitionHistoryEntry(CCoalition* coalition, bool end) : m_Coalition(coalition), m_End(end)
{
}

CCoalitionHistoryEntry::~CCoalitionHistoryEntry()
{
	// The game's list of coalitions only points at the coalitions of the history: it lets go of it first.
	if (m_Owned != nullptr)
	{
		if (CGameState* state = CGameState::GetInstanceIfCreated())
			std::erase(state->GetCoalitions(), m_Coalition);
	}
}

int CCoalitionHistoryEntry::GetType() const
{
	return KEYWORD_COALITION;
}

void CCoalitionHistoryEntry::Apply(bool forward)
{
	std::vector<CCoalition*>& coalitions = CGameState::GetInstance()->GetCoalitions();
	if (forward != m_End)
	{
		if (std::find(coalitions.begin(), coalitions.end(), m_Coalition) == coalitions.end())
			coalitions.push_back(m_Coalition);
		m_Coalition->Register();
		return;
	}
	std::erase(coalitions, m_Coalition);
	m_Coalition->Unregister();
}

void CCoalitionHistoryEntry::Write(CScriptWriter& writer) const
{
	if (!m_End)
		writer.WriteObject(KEYWORD_COALITION, *m_Coalition);
}
