#include "gamestate/WarHistoryEntry.h"

#include "diplomacy/War.h"
#include "rules/BattleResult.h"
#include "script/Keywords.h"
#include "script/ScriptWriter.h"

CWarHistoryEntry::CWarHistoryEntry(CWar* owner, int keyword) : m_Owner(owner), m_Keyword(keyword)
{
}

CWarHistoryEntry::~CWarHistoryEntry() = default;

void CWarHistoryEntry::SetBattle(std::unique_ptr<CBattleResult> battle)
{
	m_Battle = std::move(battle);
}

void CWarHistoryEntry::Apply(bool forward)
{
	switch (m_Keyword)
	{
	case KEYWORD_NAME:
		if (forward)
			m_OldText = m_Owner->GetName();
		m_Owner->SetName(forward ? m_Text : m_OldText);
		break;
	case KEYWORD_ADD_ATTACKER:
		Join(true, forward);
		break;
	case KEYWORD_REM_ATTACKER:
		Join(true, !forward);
		break;
	case KEYWORD_ADD_DEFENDER:
		Join(false, forward);
		break;
	case KEYWORD_REM_DEFENDER:
		Join(false, !forward);
		break;
	case KEYWORD_BATTLE:
		// The battle list is collected from the history when a game starts; going back drops the battle.
		if (!forward)
			m_Owner->RemoveBattle(m_Battle.get());
		break;
	default:
		break;
	}
}

void CWarHistoryEntry::Join(bool attacker, bool join) const
{
	// A tag no country has joins no side: it would link the relations of the placeholder country.
	if (!m_Tag.IsValid())
		return;
	if (attacker)
		join ? m_Owner->AddAttacker(m_Tag) : m_Owner->RemoveAttacker(m_Tag);
	else
		join ? m_Owner->AddDefender(m_Tag) : m_Owner->RemoveDefender(m_Tag);
}

void CWarHistoryEntry::Write(CScriptWriter& writer) const
{
	if (m_Keyword == KEYWORD_NAME)
		writer.WriteString(m_Keyword, m_Text);
	else if (m_Battle != nullptr)
		writer.WriteObject(m_Keyword, *m_Battle);
	else
		writer.WriteString(m_Keyword, m_Tag.GetText());
}
