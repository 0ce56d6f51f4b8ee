// The base of "add_leader" and "remove_leader": a leader id, and the leader's name and title as the first
// tooltip that found the leader read them.
#pragma once

#include "effects/Effect.h"

#include <string>

class CLeader;

class CLeaderEffect : public CEffect
{
public:
	void ReadValue(const CToken& value) override { m_Value = ReadIntValue(value); }
	int GetValue() const { return m_Value; }

protected:
	CLeader* FindLeader() const;
	// The key's text with NAME and TITLE; empty while no leader of the id has been found.
	std::string GetLeaderText(const char* key);

private:
	int m_Value = 0;
	std::string m_LeaderName;
	std::string m_LeaderTitle;
};
