// A user's login from a running game ("ingamelogin"): the server takes him in as a login would,
// and answers nothing.
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <string>

class CInGameLoginCommand : public CMetaserverCommand
{
public:
	CInGameLoginCommand();

	// The user fields, then "name" and "password" (the digest).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side: the login check, with its result dropped.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

private:
	std::string m_Name;
	std::string m_Password;
};
