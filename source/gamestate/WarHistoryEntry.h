// One event of a war's history: its name, or a country joining or leaving a side, applied to the war and undone.
#pragma once

#include "country/CountryTag.h"
#include "gamestate/HistoryEntry.h"

#include <memory>
#include <string>

class CBattleResult;

class CWar;

class CWarHistoryEntry : public CHistoryEntry
{
public:
	CWarHistoryEntry(CWar* owner, int keyword);
	~CWarHistoryEntry() override;

	int GetFamily() const override { return FAMILY_WAR; }
	int GetType() const override { return m_Keyword; }
	void Apply(bool forward) override;
	void Write(CScriptWriter& writer) const override;

	void SetTag(const CCountryTag& tag) { m_Tag = tag; }
	void SetText(const std::string& text) { m_Text = text; }
	const CCountryTag& GetTag() const { return m_Tag; }
	// A "battle" event owns its battle; undoing it takes the battle out of the war's list.
	void SetBattle(std::unique_ptr<CBattleResult> battle);
	CBattleResult* GetBattle() const { return m_Battle.get(); }

private:
	// Joins (or leaves) the side of the keyword's kind.
	void Join(bool attacker, bool join) const;

	CWar* m_Owner;
	int m_Keyword;
	CCountryTag m_Tag;
	std::string m_Text;
	std::string m_OldText;
	std::unique_ptr<CBattleResult> m_Battle;
};
