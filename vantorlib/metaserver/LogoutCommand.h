// A user leaving the lobby server ("logout").
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <string>
#include <string_view>

class CLogoutCommand : public CMetaserverCommand
{
public:
	CLogoutCommand();
	CLogoutCommand(std::string user, std::string_view password);

	// The user fields, then "name".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side: a checked user who names himself is logged out.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

private:
	std::string m_Name;
};
