// One armed conflict between two sides of countries: who fights on each side (the first of a side leads it),
// who began it, whether it is a revolutionary war and when its last military action happened. Joining and
// leaving a side keeps the war link of every pair of relations it sets against each other, and the
// co-belligerent flags within a side.
#pragma once

#include "core/Date.h"
#include "country/CountryTag.h"
#include "script/Persistent.h"

#include <memory>
#include <string>
#include <vector>

class CHistoryEntry;
class WarHistory;

class CWar : public CPersistent
{
public:
	CWar(const CCountryTag& attacker, const CCountryTag& defender);
	// An empty war, for a war file or a saved war to fill.
	CWar();
	~CWar() override;
	CWar(const CWar&) = delete;
	CWar& operator=(const CWar&) = delete;

	// The war's block of a saved game: "name", "history", "attacker" and "defender" for each member, leader first,
	// "original_attacker", "original_defender" and "action".
	void WriteMembers(CScriptWriter& writer) const override;
	// Members join their sides as they are read, which links their relations again.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Appends the country to a side, unless it is in the war already.
	void AddAttacker(const CCountryTag& tag);
	void AddDefender(const CCountryTag& tag);
	// Takes the country out of a side and clears its links to the other side.
	void RemoveAttacker(const CCountryTag& tag);
	void RemoveDefender(const CCountryTag& tag);

	// A country that goes on under another tag keeps its place in the war.
	void ReplaceCountry(const CCountryTag& from, const CCountryTag& to);

	const std::vector<CCountryTag>& GetAttackers() const { return m_Attackers; }
	const std::vector<CCountryTag>& GetDefenders() const { return m_Defenders; }
	const CCountryTag& GetOriginalAttacker() const { return m_OriginalAttacker; }
	const CCountryTag& GetOriginalDefender() const { return m_OriginalDefender; }
	// Both sides have a member.
	bool HasParticipants() const { return !m_Attackers.empty() && !m_Defenders.empty(); }
	bool IsParticipant(const CCountryTag& tag) const;
	bool IsAttacker(const CCountryTag& tag) const;

	const std::string& GetName() const { return m_Name; }
	void SetName(const std::string& name) { m_Name = name; }

	// The war's dated events, which it owns.
	WarHistory& GetHistory() { return *m_History; }
	const WarHistory& GetHistory() const { return *m_History; }
	// Records an event of the war at the date, in a date block of its own.
	void AddHistoryEntry(CHistoryEntry* entry, const CDate& date);
	// The date of the history's first (last) event after year 1; the null date when there is none.
	CDate GetStartDate() const;
	CDate GetEndDate() const;
	// A war of the history joining a game at the date: the events dated after it go.
	void PrepareFromHistory(const CDate& date);

	// The date of the last siege or occupation that changed hands.
	const CDate& GetActionDate() const { return m_ActionDate; }
	void SetActionDate(const CDate& date) { m_ActionDate = date; }
	// A revolution's war runs its full length even without occupations.
	bool IsRevolutionary() const { return m_Revolutionary; }
	void SetRevolutionary(bool revolutionary) { m_Revolutionary = revolutionary; }

private:
	void Join(std::vector<CCountryTag>& side, const std::vector<CCountryTag>& enemies, const CCountryTag& tag);
	void Leave(std::vector<CCountryTag>& side, const std::vector<CCountryTag>& enemies, const CCountryTag& tag);

	std::vector<CCountryTag> m_Attackers;
	std::vector<CCountryTag> m_Defenders;
	CCountryTag m_OriginalAttacker;
	CCountryTag m_OriginalDefender;
	CDate m_ActionDate = CDate::InitNull();
	bool m_Revolutionary = false;
	std::string m_Name;
	std::unique_ptr<WarHistory> m_History;
};
