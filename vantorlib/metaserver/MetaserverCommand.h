// The base of the lobby commands a client sends in a logged-in user's name: the user name and the
// MD5 digest of his password, which the lobby server checks before it acts; and how the server's
// replies go back to the client that asked.
#pragma once

#include "network/Command.h"

#include <string>
#include <string_view>

class CMetaserverDatabase;
class CMetaserverUser;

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
	// Both user fields are cut to the lobby's text limit.
	void ReadMember(CScriptReader& reader, int keyword) override;
	bool ShouldStoreForSynch() const override { return true; }
	bool IsValid() const override { return true; }

	const std::string& GetVerifiedUser() const { return m_VerifiedUser; }
	const std::string& GetVerifiedPass() const { return m_VerifiedPass; }
	// Server side: whom the log lines of this request count against: the sender's account when the command
	// came over his own connection, otherwise the sender's address.
	std::string GetRequestClient() const;

protected:
	// Server side: the sender's logged-in user (exact name) when the command came over that user's own
	// connection and carries the digest he logged in with; his activity counter then starts again. A
	// wrong digest from his connection is answered with notconnected; an unknown user, or a name used
	// from another connection, gets nothing. Null when the check fails.
	CMetaserverUser* FindCheckedUser() const;
	bool CheckUser() const { return FindCheckedUser() != nullptr; }
	// The checked user, when his account is an administrator's; null otherwise.
	CMetaserverUser* FindCheckedAdministrator() const;
	// Whether the account of that id is an administrator's; throws CDatabaseException.
	static bool IsAdministrator(CMetaserverDatabase& database, int32_t userId);
	// Server side: posts the reply through the session that read this request.
	void PostReply(CCommand* reply) const;
	// For commands whose user fields hold a fixed text rather than a digest.
	void SetVerifiedFields(std::string user, std::string pass);

private:
	std::string m_VerifiedUser;
	std::string m_VerifiedPass;
};

// Posts the command through the node of the session of that name, which owns it from then on; with
// no such session the command is logged and deleted.
void PostMetaserverCommand(const std::string& sessionName, CCommand* command);
// Logs a line of the lobby server's work on its log channel; while a client's request is served, the line
// counts against that client and is written only within his bound (CMetaserverApplication::CRequestScope).
void LogMetaserverLine(const char* sourceFile, int line, const std::string& text);
// The same under the commands' source name.
void LogMetaserverFailure(int line, const std::string& text);

// A copy of the lobby command, read under the given source name: what every lobby command's Clone gives.
template <class T>
CCommand* CloneLobbyCommand(const T& command, std::string sourceName)
{
	auto* clone = new T(command);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}
