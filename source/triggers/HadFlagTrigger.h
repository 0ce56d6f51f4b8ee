// The base of the triggers that ask how long a flag has been set: a block naming the flag and the days.
#pragma once

#include "triggers/Trigger.h"

#include <string>

class CHadFlagTrigger : public CTrigger
{
public:
	// "flag" and "days"; any other key is passed over, a block value whole.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const std::string& GetFlag() const { return m_Flag; }
	int GetDays() const { return m_Days; }

protected:
	CHadFlagTrigger() = default;

private:
	std::string m_Flag;
	int m_Days = 0;
};
