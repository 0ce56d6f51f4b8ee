/*
 * Looks up a leader by id and builds its tooltip line from a name and title kept after the first
 * success.
 */
#include "effects/LeaderEffect.h"

#include "military/Leader.h"
#include "rules/Localise.h"

CLeader* CLeaderEffect::FindLeader() const
{
	CLeader* leader = CLeader::Find(m_Value);
	return leader != nullptr && leader->IsReal() ? leader : nullptr;
}

std::string CLeaderEffect::GetLeaderText(const char* key)
{
	// An empty name marks the cache as unfilled, so the lookup repeats until a leader turns up;
	// afterwards the text no longer depends on finding the leader.
	if (m_LeaderName.empty())
	{
		if (const CLeader* leader = FindLeader())
		{
			m_LeaderName = leader->GetNameKey();
			m_LeaderTitle = leader->GetTypeText();
		}
	}
	if (m_LeaderName.empty())
		return std::string();
	return Localise2(key, "NAME", m_LeaderName, "TITLE", m_LeaderTitle) + "\n";
}
