// The lobby chat's record of one chat channel: its id, its name and the users in it.
#pragma once

#include "script/Persistent.h"

#include <string>
#include <vector>

class CChannelInfo : public CPersistent
{
public:
	CChannelInfo() = default;
	CChannelInfo(int id, std::string name, std::vector<int> users);

	int GetId() const { return m_Id; }
	const std::string& GetName() const { return m_Name; }
	const std::vector<int>& GetUsers() const { return m_Users; }

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The channel list a lobby message carries under "channel".
	static void WriteChannelList(CScriptWriter& writer, const std::vector<CChannelInfo>& channels);
	// Appends the records of the block whose "{" the reader just read.
	static void ReadChannelList(CScriptReader& reader, std::vector<CChannelInfo>& channels);

	bool operator==(const CChannelInfo& other) const;

private:
	int m_Id = 0;
	std::string m_Name;
	std::vector<int> m_Users;
};
