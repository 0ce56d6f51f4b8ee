#include "gamestate/AgreementHistoryEntry.h"

#include "diplomacy/Agreement.h"
#include "diplomacy/Diplomacy.h"
#include "gamestate/GameState.h"

CAgreementHistoryEntry::CAgreementHistoryEntry(std::unique_ptr<CAgreement> agreement)
	: m_Owned(std::move(agreement))
	, m_Agreement(m_Owned.get())
	, m_End(false)
{
}

CAgreementHistoryEntry::CAgreementHistoryEntry(CAgreement* agreement, bool end) : m_Agreement(agreement), m_End(end)
{
}

CAgreementHistoryEntry::~CAgreementHistoryEntry()
{
	// An agreement in force goes out of the game's diplomacy before it is freed.
	if (m_Owned != nullptr)
	{
		if (CGameState* state = CGameState::GetInstanceIfCreated())
			state->GetDiplomacy().RemoveAgreement(m_Agreement);
		m_Agreement->Remove();
	}
}

int CAgreementHistoryEntry::GetType() const
{
	return m_Agreement->GetType();
}

void CAgreementHistoryEntry::Apply(bool forward)
{
	CDiplomacy& diplomacy = CGameState::GetInstance()->GetDiplomacy();
	if (forward != m_End)
	{
		diplomacy.AddAgreement(m_Agreement, false);
		m_Agreement->Apply();
		return;
	}
	diplomacy.RemoveAgreement(m_Agreement);
	m_Agreement->Remove();
}

void CAgreementHistoryEntry::Write(CScriptWriter&) const
{
	// A saved game carries the agreements in force in its diplomacy block; its diplomatic history keeps coalitions.
}
