// The base of the lobby commands a client sends in a logged-in user's name: the user name and the
// MD5 digest of his password, which the lobby server checks before it acts; and how the server's
// replies go back to the client that asked.
#pragma once

#include "network/Command.h"

#include <string>
#include <string_view>

class CMetaserverCommand : public CCommand
{
public:
	// A prototype: asynchronous, no target, empty user fields.
	explicit CMetaserverCommand(int type);
	// The plain password is kept only as its digest.
	CMetaserverCommand(int type, std::string user, std::string_view password);
	CMetaserverCommand(const CMetaserverCommand& other) = default;

	// The base members, then "verifieduser" and "verifiedpass".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	bool ShouldStoreForSynch() const override { return true; }
	bool IsValid() const override { return true; }

	const std::string& GetVerifiedUser() const { return m_VerifiedUser; }
	const std::string& GetVerifiedPass() const { return m_VerifiedPass; }

protected:
	// Server side: true when the sender is a logged-in user (exact name) whose digest is the one he
	// logged in with; his activity counter then starts again. A wrong digest is answered with
	// notconnected; an unknown user gets nothing.
	bool CheckUser() const;
	// Server side: posts the reply through the session that read this request.
	void PostReply(CCommand* reply) const;

private:
	std::string m_VerifiedUser;
	std::string m_VerifiedPass;
};

// Posts the command through the node of the session of that name, which owns it from then on; with
// no such session the command is logged and deleted.
void PostMetaserverCommand(const std::string& sessionName, CCommand* command);
