// A user logged in to the lobby server: who he is, the password digest he logged in with, where his
// client is and how long he has been idle.
#pragma once

#include <cstdint>
#include <string>

class CMetaserverUser
{
public:
	CMetaserverUser(std::string name, std::string digest, int32_t id, uint32_t host, uint16_t port, std::string salt);

	const std::string& GetName() const { return m_Name; }
	const std::string& GetPasswordDigest() const { return m_PasswordDigest; }
	int32_t GetId() const { return m_Id; }
	uint32_t GetHost() const { return m_Host; }
	uint16_t GetPort() const { return m_Port; }
	const std::string& GetSalt() const { return m_Salt; }
	int32_t GetUserType() const { return m_UserType; }
	int32_t GetActivity() const { return m_Activity; }
	void SetActivity(int32_t activity) { m_Activity = activity; }
	// Every checked command of the user starts his idle count again.
	void ResetActivity() { m_Activity = 0; }

private:
	std::string m_Name;
	std::string m_PasswordDigest;
	int32_t m_Id;
	uint32_t m_Host;
	uint16_t m_Port;
	std::string m_Salt;
	int32_t m_UserType = 0;
	int32_t m_Activity = 0;
};
