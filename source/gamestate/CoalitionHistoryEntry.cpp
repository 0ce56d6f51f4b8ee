/*
 * Plays the start or the end of a coalition in either direction of time. The entry's coalition is
 * only a record to compare with and copy from.
 */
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

// Defined here because the header only declares CCoalition, and the owning pointer needs the full
// type to delete it.
CCoalitionHistoryEntry::~CCoalitionHistoryEntry() = default;

int CCoalitionHistoryEntry::GetType() const
{
	return KEYWORD_COALITION;
}

void CCoalitionHistoryEntry::Apply(bool forward)
{
	// The history keeps its record; the game owns the coalition that stands, found again by target and start.
	CGameState& state = *CGameState::GetInstance();
	const CCoalition* standing = nullptr;
	for (const std::unique_ptr<CCoalition>& coalition : state.GetCoalitions())
	{
		if (coalition->IsSameRecord(*m_Coalition))
		{
			standing = coalition.get();
			break;
		}
	}
	// A start going forward and an end going back both make the coalition stand. One that stands
	// already is not added twice.
	if (forward != m_End)
	{
		if (standing == nullptr)
			state.AddCoalition(m_Coalition->CreateCopy())->Register();
		return;
	}
	if (standing != nullptr)
		state.RemoveCoalition(standing);
}

void CCoalitionHistoryEntry::Write(CScriptWriter& writer) const
{
	// Start and end share one record, so only the start writes it.
	if (!m_End)
		writer.WriteObject(KEYWORD_COALITION, *m_Coalition);
}
