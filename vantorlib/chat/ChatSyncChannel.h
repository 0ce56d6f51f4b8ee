// One channel as a chat_sync carries it to a machine that joins: its name, its members and its id.
#pragma once

#include "script/Persistent.h"

#include <cstdint>
#include <string>
#include <vector>

class CChatSyncChannel : public CPersistent
{
public:
	CChatSyncChannel() = default;
	CChatSyncChannel(std::string name, std::vector<int32_t> members, int32_t id);

	// "name", "userslist" when there are members, "id".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	const std::string& GetName() const { return m_Name; }
	const std::vector<int32_t>& GetMembers() const { return m_Members; }
	int32_t GetId() const { return m_Id; }

private:
	std::string m_Name;
	std::vector<int32_t> m_Members;
	int32_t m_Id = -1;
};
