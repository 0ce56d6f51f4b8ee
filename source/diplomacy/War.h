// One armed conflict between two sides of countries: who fights on each side (the first of a side leads it),
// who began it, whether it is a revolutionary war and when its last military action happened. Joining and
// leaving a side keeps the war link of every pair of relations it sets against each other, and the
// co-belligerent flags within a side.
#pragma once

#include "core/Date.h"
#include "country/CountryTag.h"

#include <vector>

class CWar
{
public:
	CWar(const CCountryTag& attacker, const CCountryTag& defender);
	CWar(const CWar&) = delete;
	CWar& operator=(const CWar&) = delete;

	// Appends the country to a side, unless it is in the war already.
	void AddAttacker(const CCountryTag& tag);
	void AddDefender(const CCountryTag& tag);
	// Takes the country out of a side and clears its links to the other side.
	void RemoveAttacker(const CCountryTag& tag);
	void RemoveDefender(const CCountryTag& tag);

	const std::vector<CCountryTag>& GetAttackers() const { return m_Attackers; }
	const std::vector<CCountryTag>& GetDefenders() const { return m_Defenders; }
	const CCountryTag& GetOriginalAttacker() const { return m_OriginalAttacker; }
	const CCountryTag& GetOriginalDefender() const { return m_OriginalDefender; }
	// Both sides have a member.
	bool HasParticipants() const { return !m_Attackers.empty() && !m_Defenders.empty(); }
	bool IsParticipant(const CCountryTag& tag) const;
	bool IsAttacker(const CCountryTag& tag) const;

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
};
